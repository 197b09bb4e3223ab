/*
 * Receives the dressed cat from the previous stage, lets the player add one entertainment item and
 * passes the cat on. init makes the layers and composeScene puts them into the scene, so init has
 * to run first. The cat is not kept in a field: the mouth loop, the item choice and the hand-over
 * each look it up by tag through getCat.
 */
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"

#include "app/MaterialObj.h"
#include "design/CatDesign.h"
#include "dressup/DesignSpace.h"
#include "dressup/CatMouth.h"
#include "scenes/display/Cat_DisplayScene.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

namespace {

constexpr int kCatZOrder = 3;

} // namespace

// The cat's second dress-up stage.
Cat_ChangeBackgroundScene::Cat_ChangeBackgroundScene() : DressUpScene(design::kCat, 1) {}

engine::Scene* Cat_ChangeBackgroundScene::scene(engine::Sprite* sprite)
{
    return SceneComposer::compose<Cat_ChangeBackgroundScene>(sprite);
}

Cat_ChangeBackgroundScene* Cat_ChangeBackgroundScene::create()
{
    return engine::createAutoreleased<Cat_ChangeBackgroundScene>();
}

bool Cat_ChangeBackgroundScene::composeScene(engine::Scene* scene, engine::Sprite* sprite)
{
    bgLayer = QKBgLayer::layerWithFile(design.background);
    // Leaves before the play record is touched, so a failed background is not recorded.
    if (!bgLayer) return false;
    MaterialObj::getInstance()->setBackground(design.background);
    SceneComposer::addLayers(scene, {bgLayer, this, leftBottomLayer.get()});

    // The reference keeps the cat alive between its two parents, as removal may drop the last
    // other one. With a null sprite the scene is still composed, just without a cat.
    if (const engine::Ref<engine::Sprite> cat{sprite}) {
        // The decorate scene still runs until the transition ends: the cat
        // leaves it cleanly (its actions stop) before it joins this scene.
        cat->removeFromParentAndCleanup(true);
        leftBottomLayer->addChild(cat.get(), kCatZOrder, kCatTag);
        // Has to follow addChild, because the mouth is found through the cat's tag in this layer.
        showMouthAnimation();
    }
    SceneComposer::addLayers(scene, {uiLayer.get(), leftTopLayer.get()});
    return true;
}

bool Cat_ChangeBackgroundScene::init()
{
    if (!initDressUp()) return false;
    // The layers must exist before the scaling calls below use them.
    SceneComposer::createLayers({&uiLayer, &leftBottomLayer, &leftTopLayer});
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToRightbottom(uiLayer.get(), designSize);
    QKUtilities::scaleLayerToRightbottom(this, designSize);
    QKUtilities::scaleLayerToLeftTop(leftTopLayer.get(), designSize);

    addCategoryButtons();
    addDoneButton(this);
    addDesignShadow(leftBottomLayer.get());
    createDecoratesPartsArray();
    return true;
}

engine::Sprite* Cat_ChangeBackgroundScene::getCat() const
{
    return leftBottomLayer ? dynamic_cast<engine::Sprite*>(leftBottomLayer->getChildByTag(kCatTag)) : nullptr;
}

engine::Scene* Cat_ChangeBackgroundScene::nextScene()
{
    return Cat_DisplayScene::scene(getCat());
}

void Cat_ChangeBackgroundScene::showMouthAnimation()
{
    engine::Sprite* cat = getCat();
    CatMouth::run(cat ? cat->getChildByTag(CatMouth::kMouthTag) : nullptr,
                  engine::bind<&Cat_ChangeBackgroundScene::updateStatus>(this), mouthAnimation, mouthAnimate);
}

void Cat_ChangeBackgroundScene::updateStatus()
{
    // Starting the next run from the end of the last one keeps the mouth going; without this call
    // it would move once and stop.
    showMouthAnimation();
}

void Cat_ChangeBackgroundScene::chooseEntertainment(const std::string& big, int index)
{
    engine::Sprite* cat = getCat();
    // Without a cat nothing changes, the play record included.
    if (!cat) return;
    // Only an item that is really there is taken off: a filled record with
    // no sprite is handled as a first choice.
    if (engine::Sprite* previous = entertainmentSprite.get()) previous->removeFromParentAndCleanup(true);
    engine::Sprite* item = engine::Sprite::create(big);
    item->setAnchorPoint(engine::Vec2(0, 1));
    const design::PartPlacement& place = index < design::kCatToys.firstBehind ? design::kCatToys.inFront
                                                                              : design::kCatToys.behind;
    item->setPosition(place.x, place.y);
    cat->addChild(item, place.z);
    // The cat owns the item. A weak reference lets the next choice see whether the item still
    // exists before removing it.
    entertainmentSprite = engine::WeakRef<engine::Sprite>(item);
    MaterialObj::getInstance()->setEntertainment(big);
}
