// Part sprites hung on an animal's body sprite, and their pictures.
#pragma once

#include "design/AnimalDesign.h"
#include "engine/scene/Sprite.h"

#include <string>

using design::PartPlacement;

// The body sprite owns every part added to it; the functions keep no pointer.
namespace PartSprite {

// Adds `part` to `body` at `place` with anchor (0, 1); returns `part`, or
// null (and adds nothing) when either is null.
engine::Sprite* attach(engine::Sprite* body, engine::Sprite* part, const PartPlacement& place);
// Shows the picture `file` on `sprite`, through the engine's texture cache.
void showPicture(engine::Sprite* sprite, const std::string& file);
// A part that appears on its first choice: while `slot` is null a sprite of
// `file` is made and attached to `body` at `place` (and stored in `slot`);
// after that the picture of the sprite in `slot` is swapped.
void choose(engine::Sprite*& slot, engine::Sprite* body, const std::string& file, const PartPlacement& place);

} // namespace PartSprite
