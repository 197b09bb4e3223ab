#include "scenes/select/Bear_SelectBearScene.h"

#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/select/SelectSceneKit.h"

engine::Scene* Bear_SelectBearScene::scene()
{
    return SelectSceneKit::scene<Bear_SelectBearScene>(kBearSelectDesign);
}

Bear_SelectBearScene* Bear_SelectBearScene::create()
{
    return SelectSceneKit::create<Bear_SelectBearScene>();
}

bool Bear_SelectBearScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    SelectSceneKit::setUp(this, kBearSelectDesign, menu_selector(Bear_SelectBearScene::selectBearType));
    return true;
}

void Bear_SelectBearScene::selectBearType(engine::Object* sender)
{
    SelectSceneKit::recordChoice(this, sender);
    SelectSceneKit::slideTo(Bear_DecorateScene::scene());
}
