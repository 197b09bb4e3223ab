// Sprite: a node that shows a texture.
#include "engine/scene/Sprite.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"

#include <new>

namespace engine {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createAutoreleased<Sprite>(&Sprite::initWithFile, file);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    return createAutoreleased<Sprite>(&Sprite::initWithTexture, texture);
}

Sprite::~Sprite() = default;

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    if (file.empty())
        return false;
    return initWithTexture(TextureCache::shared()->addImage(file));
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (!texture || !init())
        return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    // Position, anchor (a fraction of the size) and z stay; the whole new
    // picture is shown at its own size.
    m_texture.reset(texture);
    setContentSize(texture ? texture->getContentSize() : Size());
}

std::string Sprite::pictureFile() const
{
    return m_texture ? m_texture->fileName() : std::string();
}

void Sprite::draw(const DrawContext& self)
{
    if (!m_texture || !self.device)
        return;
    self.device->drawTexture(*m_texture, self.transform, getContentSize(), self.opacity);
}

} // namespace engine
