#include "scenes/display/Cat_DisplayScene.h"

#include "dressup/CatMouth.h"
#include "engine/TextureCache.h"

engine::Scene* Cat_DisplayScene::scene(engine::Sprite* sprite)
{
    engine::Scene* scene = engine::Scene::create();
    engine::TextureCache::shared()->removeUnusedTextures();
    Cat_DisplayScene* layer = create();
    if (!scene || !layer) return nullptr;
    layer->stage.addBodyAndAnimalLayer(scene, layer, sprite, GameTypeCat);
    layer->showMouthAnimation();
    layer->stage.addCornerLayers(scene);
    return scene;
}

Cat_DisplayScene* Cat_DisplayScene::create()
{
    return engine::createAutoreleased<Cat_DisplayScene>();
}

bool Cat_DisplayScene::init()
{
    if (!QKKeyPadScence::init()) return false;
    stage.setUp(this, GameTypeCat,
                {menu_selector(Cat_DisplayScene::replayClickCallBack),
                 menu_selector(Cat_DisplayScene::screenshotsClickCallBack),
                 menu_selector(Cat_DisplayScene::emailClickCallBack),
                 menu_selector(Cat_DisplayScene::facebookClickCallBack)});
    return true;
}

void Cat_DisplayScene::replayClickCallBack(engine::Object*)
{
    DisplayStage::replay();
}

void Cat_DisplayScene::screenshotsClickCallBack(engine::Object*)
{
    stage.saveToAlbum();
}

void Cat_DisplayScene::emailClickCallBack(engine::Object*)
{
    stage.email();
}

void Cat_DisplayScene::facebookClickCallBack(engine::Object*)
{
    stage.facebook();
}

void Cat_DisplayScene::showMouthAnimation()
{
    engine::Sprite* body = stage.body();
    CatMouth::run(body ? body->getChildByTag(CatMouth::kMouthTag) : nullptr, this,
                  callfunc_selector(Cat_DisplayScene::updateStatus), mouthAnimation, mouthAnimate);
}

void Cat_DisplayScene::updateStatus()
{
    showMouthAnimation();
}
