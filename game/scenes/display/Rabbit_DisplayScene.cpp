#include "scenes/display/Rabbit_DisplayScene.h"

#include "engine/TextureCache.h"

engine::Scene* Rabbit_DisplayScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Rabbit_DisplayScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->stage.addBodyAndAnimalLayer(scene, layer, sprite, GameTypeRabbit);
    layer->stage.addCornerLayers(scene);
    return scene;
}

Rabbit_DisplayScene* Rabbit_DisplayScene::create()
{
    return engine::createAutoreleased<Rabbit_DisplayScene>();
}

bool Rabbit_DisplayScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    stage.setUp(this, GameTypeRabbit,
                {menu_selector(Rabbit_DisplayScene::replayClickCallBack),
                 menu_selector(Rabbit_DisplayScene::screenshotsClickCallBack),
                 menu_selector(Rabbit_DisplayScene::emailClickCallBack),
                 menu_selector(Rabbit_DisplayScene::facebookClickCallBack)});
    return true;
}

void Rabbit_DisplayScene::replayClickCallBack(engine::Object*)
{
    DisplayStage::replay();
}

void Rabbit_DisplayScene::screenshotsClickCallBack(engine::Object*)
{
    stage.saveToAlbum();
}

void Rabbit_DisplayScene::emailClickCallBack(engine::Object*)
{
    stage.email();
}

void Rabbit_DisplayScene::facebookClickCallBack(engine::Object*)
{
    stage.facebook();
}
