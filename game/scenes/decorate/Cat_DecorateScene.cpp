/*
 * Builds the cat, either from start pictures or from the play record, and keeps its mouth moving
 * until the body sprite goes to the background stage. Head, eyes and mouth hang on the body, so
 * handing over that one sprite moves the whole cat.
 */
#include "scenes/decorate/Cat_DecorateScene.h"

#include "app/MaterialObj.h"
#include "design/CatDesign.h"
#include "dressup/DesignSpace.h"
#include "dressup/CatMouth.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "uikit/SceneComposer.h"

Cat_DecorateScene::Cat_DecorateScene() : DressUpScene(design::kCat, 0) {}

engine::Scene* Cat_DecorateScene::scene()
{
    return SceneComposer::compose<Cat_DecorateScene>();
}

Cat_DecorateScene* Cat_DecorateScene::create()
{
    return engine::createAutoreleased<Cat_DecorateScene>();
}

bool Cat_DecorateScene::init()
{
    if (!initDressUp()) return false;
    createCornerLayers();
    addCategoryButtons();
    addDoneButton(uiLayer.get());
    buildCat();
    createDecoratesPartsArray();
    return true;
}

void Cat_DecorateScene::buildCat()
{
    MaterialObj* record = MaterialObj::getInstance();
    // The body picture alone decides: once it is recorded, the head and eye names are used as
    // well, so all three must be recorded together.
    if (record->getAnim().empty()) {
        createAnimal(designPoint(design.animalAt));
    } else {
        bodySprite = engine::Sprite::create(record->getAnim());
        headSprite = engine::Sprite::create(record->getHead());
        eyeSprite = engine::Sprite::create(record->getEye());
        bodySprite->setPosition(designPoint(design.animalAt));
        addChild(bodySprite, 1);
        attachHeadAndEyes();
    }
    addDesignShadow(this);

    mouthSprite = engine::Sprite::create("cat_xzt_zbt_zbt_1.png");
    mouthSprite->setAnchorPoint(engine::Vec2(0, 1));
    mouthSprite->setPosition(design::kCatMouth.x, design::kCatMouth.y);
    // The next stage finds the mouth by this tag to animate it again after the cat has moved.
    bodySprite->addChild(mouthSprite, design::kCatMouth.z, CatMouth::kMouthTag);
    showMouthAnimation();
}

engine::Scene* Cat_DecorateScene::nextScene()
{
    return Cat_ChangeBackgroundScene::scene(bodySprite);
}

void Cat_DecorateScene::showMouthAnimation()
{
    CatMouth::run(mouthSprite, engine::bind<&Cat_DecorateScene::updateStatus>(this), mouthAnimation, mouthAnimate);
}

void Cat_DecorateScene::updateStatus()
{
    // Each finished run starts another, which is what makes the animation endless.
    showMouthAnimation();
}
