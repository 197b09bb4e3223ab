#include "scenes/display/Dog_DisplayScene.h"

#include "engine/TextureCache.h"

engine::Scene* Dog_DisplayScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Dog_DisplayScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->stage.addBodyAndAnimalLayer(scene, layer, sprite, GameTypeDog);
    layer->stage.addCornerLayers(scene);
    return scene;
}

Dog_DisplayScene* Dog_DisplayScene::create()
{
    return engine::createAutoreleased<Dog_DisplayScene>();
}

bool Dog_DisplayScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    stage.setUp(this, GameTypeDog,
                {menu_selector(Dog_DisplayScene::replayClickCallBack),
                 menu_selector(Dog_DisplayScene::screenshotsClickCallBack),
                 menu_selector(Dog_DisplayScene::emailClickCallBack),
                 menu_selector(Dog_DisplayScene::facebookClickCallBack)});
    return true;
}

void Dog_DisplayScene::replayClickCallBack(engine::Object*)
{
    DisplayStage::replay();
}

void Dog_DisplayScene::screenshotsClickCallBack(engine::Object*)
{
    stage.saveToAlbum();
}

void Dog_DisplayScene::emailClickCallBack(engine::Object*)
{
    stage.email();
}

void Dog_DisplayScene::facebookClickCallBack(engine::Object*)
{
    stage.facebook();
}
