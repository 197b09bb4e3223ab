#include "scenes/select/Rabbit_SelectRabbitScene.h"

#include "engine/Action.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "scenes/select/SelectSceneKit.h"

namespace {

// Where the tapped button nudges to and comes back to, by chosen index, as
// fractions of the design size.
struct Nudge {
    double nudgeFx, nudgeFy;
    double homeFx, homeFy;
};
constexpr Nudge kNudges[] = {
    {0.10, 0.36, 0.12, 0.36},
    {0.34, 0.47, 0.34, 0.45},
    {0.61, 0.47, 0.60, 0.45},
    {0.87, 0.40, 0.85, 0.40},
};

} // namespace

engine::Scene* Rabbit_SelectRabbitScene::scene()
{
    return SelectSceneKit::scene<Rabbit_SelectRabbitScene>(kRabbitSelectDesign);
}

Rabbit_SelectRabbitScene* Rabbit_SelectRabbitScene::create()
{
    return SelectSceneKit::create<Rabbit_SelectRabbitScene>();
}

bool Rabbit_SelectRabbitScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    SelectSceneKit::setUp(this, kRabbitSelectDesign, menu_selector(Rabbit_SelectRabbitScene::selectRabbitType));
    return true;
}

void Rabbit_SelectRabbitScene::selectRabbitType(engine::Object* sender)
{
    // One choice per visit: a second tap must not start a second nudge or scene change.
    if (isLeaving) return;
    isLeaving = true;
    SelectSceneKit::recordChoice(this, sender);

    const Nudge& nudge = kNudges[chosenIndex >= 0 && chosenIndex < 3 ? chosenIndex : 3];
    const float w = designSize.width;
    const float h = designSize.height;
    auto* button = static_cast<engine::Node*>(sender);
    button->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, engine::Vec2(SelectSceneKit::fraction(w, nudge.nudgeFx),
                                                  SelectSceneKit::fraction(h, nudge.nudgeFy))),
        engine::MoveTo::create(0.3f, engine::Vec2(SelectSceneKit::fraction(w, nudge.homeFx),
                                                  SelectSceneKit::fraction(h, nudge.homeFy))),
        engine::CallFunc::create(this, callfunc_selector(Rabbit_SelectRabbitScene::showNextScene)),
    }));
}

void Rabbit_SelectRabbitScene::showNextScene()
{
    SelectSceneKit::slideTo(Rabbit_DecorateScene::scene());
}
