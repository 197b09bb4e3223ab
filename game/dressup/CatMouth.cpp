/*
 * Plays a run of numbered frames on a node, waits a random whole number of seconds and then calls
 * back, so the caller can start the next round.
 */
#include "dressup/CatMouth.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace CatMouth {

void run(engine::Node* mouth, engine::Callback onRest,
         engine::Animation*& animation, engine::Animate*& animate)
{
    // Both out parameters keep their old values here.
    if (!mouth) return;
    animation = engine::Animation::create();
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        char file[64];
        std::snprintf(file, sizeof file, "cat_xzt_zbt_zbt_%d.png", frame);
        animation->addSpriteFrameWithFileName(file);
    }
    animation->setDelayPerUnit(kFrameSeconds);
    animate = engine::Animate::create(animation);
    // The remainder is 0 to 4, so there may be no rest at all.
    auto* rest = engine::DelayTime::create(static_cast<float>(lrand48() % 5));
    auto* again = engine::CallFunc::create(std::move(onRest));
    mouth->runAction(engine::Sequence::create({animate, rest, again}));
}

} // namespace CatMouth
