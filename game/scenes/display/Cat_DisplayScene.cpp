/*
 * Builds the cat's result scene from its display design and keeps the mouth moving: each run
 * started by showMouthAnimation ends in updateStatus, which starts the next.
 */
#include "scenes/display/Cat_DisplayScene.h"

#include "design/CatDesign.h"
#include "dressup/CatMouth.h"
#include "uikit/SceneComposer.h"

Cat_DisplayScene::Cat_DisplayScene() : DisplayScene(design::kCat.display) {}

engine::Scene* Cat_DisplayScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Cat_DisplayScene>(sprite);
}

Cat_DisplayScene* Cat_DisplayScene::create()
{
    return engine::createAutoreleased<Cat_DisplayScene>();
}

void Cat_DisplayScene::showMouthAnimation()
{
    engine::Sprite* cat = body();
    // The mouth passed is null while no body stands in the animal layer.
    CatMouth::run(cat ? cat->getChildByTag(CatMouth::kMouthTag) : nullptr,
                  engine::bind<&Cat_DisplayScene::updateStatus>(this), mouthAnimation, mouthAnimate);
}

void Cat_DisplayScene::updateStatus()
{
    showMouthAnimation();
}
