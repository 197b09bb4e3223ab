// The cat's mouth animation, shared by the cat's three scenes.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"

namespace CatMouth {

// Tag of the mouth sprite under the cat's body sprite.
constexpr int kMouthTag = 8000;
// Frames "cat_xzt_zbt_zbt_1.png" to "cat_xzt_zbt_zbt_11.png", 0.2 s each.
constexpr int kFrameCount = 11;
constexpr float kFrameSeconds = 0.2f;

// Runs on `mouth` the 11 frames once, then a rest of lrand48() % 5 whole
// seconds, then calls `onRest` (bound with engine::bind, so it holds its
// target weakly). The
// new animation and action are stored in `animation` and `animate`; they
// are owned by the running action. Nothing runs when `mouth` is null.
void run(engine::Node* mouth, engine::Callback onRest,
         engine::Animation*& animation, engine::Animate*& animate);

} // namespace CatMouth
