/*
 * Runs the rabbit's choice in two stages: selectRabbitType records the tapped type and starts the
 * button's nudge, and showNextScene, called by the last step of that action, changes the scene.
 * The base class builds the buttons and sets chosenIndex in recordChoice, which therefore has to
 * run before the nudge is looked up.
 */
#include "scenes/select/Rabbit_SelectRabbitScene.h"

#include "engine/scene/Action.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "design/RabbitDesign.h"
#include "dressup/DesignSpace.h"
#include "uikit/SceneComposer.h"

#include <span>

// One nudge per body-type button.
static_assert(design::kRabbit.select.nudges.size() == design::kRabbit.select.buttons.size());

Rabbit_SelectRabbitScene::Rabbit_SelectRabbitScene()
    : SelectScene(design::kRabbit.select)
{
    setChoice(engine::bind<&Rabbit_SelectRabbitScene::selectRabbitType>(this));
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

    const std::span<const design::Nudge> nudges = design.nudges;
    const int last = static_cast<int>(nudges.size()) - 1;
    // With four nudges last is 3: tag 10005 gives index 2 and takes its own entry, while index 3,
    // a negative one or a larger one takes the last, so the lookup stays in range.
    const design::Nudge& nudge = nudges[static_cast<std::size_t>(chosenIndex >= 0 && chosenIndex < last ? chosenIndex : last)];
    auto* button = static_cast<engine::Node*>(sender);
    button->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.3f, designPoint(nudge.nudge)),
        engine::MoveTo::create(0.3f, designPoint(nudge.home)),
        engine::CallFunc::create(engine::bind<&Rabbit_SelectRabbitScene::showNextScene>(this)),
    }));
}

void Rabbit_SelectRabbitScene::showNextScene()
{
    SceneComposer::slideTo(Rabbit_DecorateScene::scene());
}
