#include "dressup/PartSprite.h"

#include "engine/render/TextureCache.h"

namespace PartSprite {

engine::Sprite* attach(engine::Sprite* body, engine::Sprite* part, const PartPlacement& place)
{
    // A part whose picture could not be loaded is left off the animal.
    if (!body || !part) return nullptr;
    part->setAnchorPoint({0, 1});
    part->setPosition(place.x, place.y);
    body->addChild(part, place.z);
    return part;
}

void showPicture(engine::Sprite* sprite, const std::string& file)
{
    if (!sprite) return;
    sprite->setTexture(engine::TextureCache::shared()->addImage(file));
}

void choose(engine::Sprite*& slot, engine::Sprite* body, const std::string& file, const PartPlacement& place)
{
    // The sprite decides, not the play record: a filled record field without
    // a sprite is still a first choice.
    if (!slot)
        slot = attach(body, engine::Sprite::create(file), place);
    else
        showPicture(slot, file);
}

} // namespace PartSprite
