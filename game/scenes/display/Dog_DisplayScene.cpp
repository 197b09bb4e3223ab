/*
 * Ties the dog's display design to DisplayScene and passes the handed-over body sprite to
 * SceneComposer::compose, which builds the scene.
 */
#include "scenes/display/Dog_DisplayScene.h"

#include "design/DogDesign.h"
#include "uikit/SceneComposer.h"

Dog_DisplayScene::Dog_DisplayScene() : DisplayScene(design::kDog.display) {}

engine::Scene* Dog_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Dog_DisplayScene>(sprite);
}

Dog_DisplayScene* Dog_DisplayScene::create()
{
    return engine::createAutoreleased<Dog_DisplayScene>();
}
