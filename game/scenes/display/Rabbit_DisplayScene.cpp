/*
 * Picks the rabbit's display design for the DisplayScene base and passes the handed-over body
 * sprite to SceneComposer::compose, which builds the scene.
 */
#include "scenes/display/Rabbit_DisplayScene.h"

#include "design/RabbitDesign.h"
#include "uikit/SceneComposer.h"

Rabbit_DisplayScene::Rabbit_DisplayScene() : DisplayScene(design::kRabbit.display) {}

engine::Scene* Rabbit_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Rabbit_DisplayScene>(sprite);
}

Rabbit_DisplayScene* Rabbit_DisplayScene::create()
{
    return engine::createAutoreleased<Rabbit_DisplayScene>();
}
