#include "scenes/select/Dog_SelectDogScene.h"

#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/select/SelectSceneKit.h"

engine::Scene* Dog_SelectDogScene::scene()
{
    return SelectSceneKit::scene<Dog_SelectDogScene>(kDogSelectDesign);
}

Dog_SelectDogScene* Dog_SelectDogScene::create()
{
    return SelectSceneKit::create<Dog_SelectDogScene>();
}

bool Dog_SelectDogScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    SelectSceneKit::setUp(this, kDogSelectDesign, menu_selector(Dog_SelectDogScene::selectDogType));
    return true;
}

void Dog_SelectDogScene::selectDogType(engine::Object* sender)
{
    SelectSceneKit::recordChoice(this, sender);
    SelectSceneKit::slideTo(Dog_DecorateScene::scene());
}
