/*
 * Hands the dog's design table and tap call-back to SelectScene, which builds the layers and
 * buttons; a tap first records the choice, then makes the decorate scene and slides it in.
 */
#include "scenes/select/Dog_SelectDogScene.h"

#include "design/DogDesign.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "uikit/SceneComposer.h"

Dog_SelectDogScene::Dog_SelectDogScene() : SelectScene(design::kDog.select)
{
    setChoice(engine::bind<&Dog_SelectDogScene::selectDogType>(this));
}

engine::Scene* Dog_SelectDogScene::scene()
{
    return SceneComposer::compose<Dog_SelectDogScene>();
}

Dog_SelectDogScene* Dog_SelectDogScene::create()
{
    return engine::createAutoreleased<Dog_SelectDogScene>();
}

void Dog_SelectDogScene::selectDogType(engine::Object* sender)
{
    recordChoice(sender);
    SceneComposer::slideTo(Dog_DecorateScene::scene());
}
