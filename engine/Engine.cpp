#include "engine/Engine.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"

namespace engine {

void Engine::shutdown()
{
    Director::instance()->reset();
    TextureCache::shared()->removeAllTextures();
    Label::closeFonts();
    AudioPlayer::shared()->close();
}

} // namespace engine
