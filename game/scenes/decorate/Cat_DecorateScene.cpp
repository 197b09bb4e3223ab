#include "scenes/decorate/Cat_DecorateScene.h"

#include "app/MaterialObj.h"
#include "design/Design.h"
#include "dressup/CatMouth.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "uikit/SceneComposer.h"

namespace {

// The background is stored only by the cat background scene.
constexpr DressUpSceneDesign kDesign{design::kCatCategories, &design::kCatParts, 70001, -100, "cat_xzt_bgt_bgt_1.png",
                                     false, "cat_ui_kbg.png", false};

} // namespace

Cat_DecorateScene::Cat_DecorateScene() : DressUpScene(kDesign) {}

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
    doneItem = addButton(uiLayer.get(), -2, "cat_ui_button_done.png", "cat_ui_button_done1.png",
                         menu_selector(Cat_DecorateScene::doneCallBack), designPoint(0.63, 0.28));
    buildCat();
    createDecoratesPartsArray();
    return true;
}

void Cat_DecorateScene::buildCat()
{
    MaterialObj* record = MaterialObj::getInstance();
    if (record->getAnim().empty()) {
        createAnimal(designPoint(0.2, 0.5));
    } else {
        bodySprite = engine::Sprite::create(record->getAnim());
        headSprite = engine::Sprite::create(record->getHead());
        eyeSprite = engine::Sprite::create(record->getEye());
        bodySprite->setPosition(designPoint(0.2, 0.5));
        addChild(bodySprite, 1);
        attachHeadAndEyes();
    }
    addShadow(this, "cat_ui_yyt.png", designPoint(0.2, 0.14));

    mouthSprite = engine::Sprite::create("cat_xzt_zbt_zbt_1.png");
    mouthSprite->setAnchorPoint(engine::Vec2(0, 1));
    mouthSprite->setPosition(design::kCatMouth.x, design::kCatMouth.y);
    bodySprite->addChild(mouthSprite, design::kCatMouth.z, CatMouth::kMouthTag);
    showMouthAnimation();
}

engine::Scene* Cat_DecorateScene::nextScene()
{
    return Cat_ChangeBackgroundScene::scene(bodySprite);
}

void Cat_DecorateScene::showMouthAnimation()
{
    CatMouth::run(mouthSprite, this, callfunc_selector(Cat_DecorateScene::updateStatus), mouthAnimation, mouthAnimate);
}

void Cat_DecorateScene::updateStatus()
{
    showMouthAnimation();
}
