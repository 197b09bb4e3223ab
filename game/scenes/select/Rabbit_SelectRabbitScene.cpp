#include "scenes/select/Rabbit_SelectRabbitScene.h"

#include "engine/Action.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "design/Design.h"
#include "uikit/SceneComposer.h"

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

Rabbit_SelectRabbitScene::Rabbit_SelectRabbitScene()
    : SelectScene(kRabbitSelectDesign, menu_selector(Rabbit_SelectRabbitScene::selectRabbitType))
{
}

engine::Scene* Rabbit_SelectRabbitScene::scene()
{
    return SceneComposer::compose<Rabbit_SelectRabbitScene>();
}

Rabbit_SelectRabbitScene* Rabbit_SelectRabbitScene::create()
{
    return engine::createAutoreleased<Rabbit_SelectRabbitScene>();
}

void Rabbit_SelectRabbitScene::selectRabbitType(engine::Object* sender)
{
    // One choice per visit: a second tap must not start a second nudge or scene change.
    if (isLeaving) return;
    isLeaving = true;
    recordChoice(sender);

    const Nudge& nudge = kNudges[chosenIndex >= 0 && chosenIndex < 3 ? chosenIndex : 3];
    auto* button = static_cast<engine::Node*>(sender);
    button->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, designPoint(nudge.nudgeFx, nudge.nudgeFy)),
        engine::MoveTo::create(0.3f, designPoint(nudge.homeFx, nudge.homeFy)),
        engine::CallFunc::create(this, callfunc_selector(Rabbit_SelectRabbitScene::showNextScene)),
    }));
}

void Rabbit_SelectRabbitScene::showNextScene()
{
    SceneComposer::slideTo(Rabbit_DecorateScene::scene());
}
