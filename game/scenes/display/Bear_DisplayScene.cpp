#include "scenes/display/Bear_DisplayScene.h"

#include "engine/TextureCache.h"

engine::Scene* Bear_DisplayScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Bear_DisplayScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->stage.addBodyAndAnimalLayer(scene, layer, sprite, GameTypeBear);
    layer->stage.addCornerLayers(scene);
    return scene;
}

Bear_DisplayScene* Bear_DisplayScene::create()
{
    return engine::createAutoreleased<Bear_DisplayScene>();
}

bool Bear_DisplayScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    stage.setUp(this, GameTypeBear,
                {menu_selector(Bear_DisplayScene::replayClickCallBack),
                 menu_selector(Bear_DisplayScene::screenshotsClickCallBack),
                 menu_selector(Bear_DisplayScene::emailClickCallBack),
                 menu_selector(Bear_DisplayScene::facebookClickCallBack)});
    return true;
}

void Bear_DisplayScene::replayClickCallBack(engine::Object*)
{
    DisplayStage::replay();
}

void Bear_DisplayScene::screenshotsClickCallBack(engine::Object*)
{
    stage.saveToAlbum();
}

void Bear_DisplayScene::emailClickCallBack(engine::Object*)
{
    stage.email();
}

void Bear_DisplayScene::facebookClickCallBack(engine::Object*)
{
    stage.facebook();
}
