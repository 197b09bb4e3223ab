/*
 * Ties the bear's display design to DisplayScene and passes the handed-over body sprite to
 * SceneComposer::compose, which builds the whole scene around it.
 */
#include "scenes/display/Bear_DisplayScene.h"

#include "design/BearDesign.h"
#include "uikit/SceneComposer.h"

Bear_DisplayScene::Bear_DisplayScene() : DisplayScene(design::kBear.display) {}

engine::Scene* Bear_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Bear_DisplayScene>(sprite);
}

Bear_DisplayScene* Bear_DisplayScene::create()
{
    return engine::createAutoreleased<Bear_DisplayScene>();
}
