/*
 * Registers selectCatType with SelectScene as the choice call-back, so making a choice leads on to
 * the cat's decorate scene.
 */
#include "scenes/select/Cat_SelectCatScene.h"

#include "design/CatDesign.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "uikit/SceneComposer.h"

Cat_SelectCatScene::Cat_SelectCatScene() : SelectScene(design::kCat.select)
{
    setChoice(engine::bind<&Cat_SelectCatScene::selectCatType>(this));
}

engine::Scene* Cat_SelectCatScene::scene()
{
    return SceneComposer::compose<Cat_SelectCatScene>();
}

Cat_SelectCatScene* Cat_SelectCatScene::create()
{
    return engine::createAutoreleased<Cat_SelectCatScene>();
}

void Cat_SelectCatScene::selectCatType(engine::Object* sender)
{
    // Recorded first, so the choice is already stored when the decorate scene is built.
    recordChoice(sender);
    SceneComposer::slideTo(Cat_DecorateScene::scene());
}
