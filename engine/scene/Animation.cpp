/*
 * Builds autoreleased animations whose frames are textures from the shared cache, held by
 * reference in call order.
 */
#include "engine/scene/Animation.h"

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

void Animation::addSpriteFrameWithFileName(const std::string& file)
{
    m_frames.emplace_back(TextureCache::shared()->addImage(file));
}

} // namespace engine
