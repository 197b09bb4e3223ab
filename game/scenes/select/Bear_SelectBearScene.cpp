/*
 * Registers selectBearType with SelectScene as the choice call-back, so a tap leads from the
 * body-type buttons to the decorate scene.
 */
#include "scenes/select/Bear_SelectBearScene.h"

#include "design/BearDesign.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "uikit/SceneComposer.h"

Bear_SelectBearScene::Bear_SelectBearScene() : SelectScene(design::kBear.select)
{
    setChoice(engine::bind<&Bear_SelectBearScene::selectBearType>(this));
}

engine::Scene* Bear_SelectBearScene::scene()
{
    return SceneComposer::compose<Bear_SelectBearScene>();
}

Bear_SelectBearScene* Bear_SelectBearScene::create()
{
    return engine::createAutoreleased<Bear_SelectBearScene>();
}

void Bear_SelectBearScene::selectBearType(engine::Object* sender)
{
    // Recorded first, so the choice is already stored when the decorate scene is built.
    recordChoice(sender);
    SceneComposer::slideTo(Bear_DecorateScene::scene());
}
