/*
 * Shows a picture over the whole window through a single child sprite. File names are first turned
 * into textures by the shared cache, and both factories end in initWithTexture, which makes the
 * sprite; later changes only swap that sprite's texture.
 */
#include "uikit/QKBgLayer.h"

#include "engine/render/TextureCache.h"
#include "uikit/QKUtilities.h"


QKBgLayer* QKBgLayer::layerWithFile(const std::string& file)
{
    return layerWithTexture(engine::TextureCache::shared()->addImage(file));
}

QKBgLayer* QKBgLayer::layerWithTexture(engine::Texture* texture)
{
    return engine::createAutoreleased<QKBgLayer>(&QKBgLayer::initWithTexture, texture);
}

bool QKBgLayer::initWithFile(const std::string& file)
{
    return initWithTexture(engine::TextureCache::shared()->addImage(file));
}

bool QKBgLayer::initWithTexture(engine::Texture* texture)
{
    if (!engine::Layer::init()) return false;

    backgroundSprite = engine::Sprite::createWithTexture(texture);
    // Failing here makes the factory return null, so a layer from a factory has its sprite.
    if (!backgroundSprite) return false;
    addChild(backgroundSprite, 0);
    // A sprite's anchor is its centre: centred on the window, covering it.
    QKUtilities::coverWindow(backgroundSprite, engine::Size(480, 320));
    return true;
}

void QKBgLayer::setBackground(const std::string& file)
{
    setBackground(engine::TextureCache::shared()->addImage(file));
}

void QKBgLayer::setBackground(engine::Texture* texture)
{
    // The cover scale is based on 480 x 320, not on the picture, so a new picture of another size
    // is not refitted.
    if (backgroundSprite) backgroundSprite->setTexture(texture);
}

engine::Texture* QKBgLayer::getBackgroundTexture() const
{
    return backgroundSprite ? backgroundSprite->getTexture() : nullptr;
}
