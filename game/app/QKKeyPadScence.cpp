// The base layer of every scene's main layer.
#include "app/QKKeyPadScence.h"

#include "bridge/ZVSharers.h"
#include "engine/render/TextureCache.h"

bool QKKeyPadScence::init()
{
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    // The outgoing scene's textures that nothing holds any more go now.
    engine::TextureCache::shared()->removeUnusedTextures();
    return true;
}

void QKKeyPadScence::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    decodePicturesAhead();
}

void QKKeyPadScence::decodePicturesAhead() const
{
    engine::TextureCache::shared()->decodeAhead(picturesAhead());
}

void QKKeyPadScence::keyBackClicked()
{
    // Whatever follows (a dialog, quitting) is the host's.
    ZVSharers::showExitConfirmDlg();
}

void QKKeyPadScence::keyMenuClicked()
{
}
