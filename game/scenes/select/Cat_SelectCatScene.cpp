#include "scenes/select/Cat_SelectCatScene.h"

#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/select/SelectSceneKit.h"

engine::Scene* Cat_SelectCatScene::scene()
{
    return SelectSceneKit::scene<Cat_SelectCatScene>(kCatSelectDesign);
}

Cat_SelectCatScene* Cat_SelectCatScene::create()
{
    return SelectSceneKit::create<Cat_SelectCatScene>();
}

bool Cat_SelectCatScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    SelectSceneKit::setUp(this, kCatSelectDesign, menu_selector(Cat_SelectCatScene::selectCatType));
    return true;
}

void Cat_SelectCatScene::selectCatType(engine::Object* sender)
{
    SelectSceneKit::recordChoice(this, sender);
    SelectSceneKit::slideTo(Cat_DecorateScene::scene());
}
