// The cat's second dress-up stage: entertainment item and background.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <string>

// Receives the composed cat from the cat decorate scene, keeps its mouth
// animating, and offers two modal categories: entertainment items put on the
// cat (one at a time) and backgrounds, stored in the play record's
// `background` for the display scene. Done hands the cat on to it.
//
// Ownership: the scene graph owns the layers and sprites; the corner layers
// hold one extra reference from set-up until scene() has added them. The cat
// is the child of leftBottomLayer tagged 90000. The category array is owned
// by this layer.
class Cat_ChangeBackgroundScene : public DressUpScene, public PopupSpriteDelegate {
public:
    // Tag of the cat under leftBottomLayer.
    static constexpr int kCatTag = 90000;

    // Releases the category array.
    ~Cat_ChangeBackgroundScene() override;
    // `sprite`: the cat's body sprite, still in the decorate scene; it is
    // moved, with all its parts, into the new scene.
    static engine::Scene* scene(engine::Sprite* sprite);
    static Cat_ChangeBackgroundScene* create();
    bool init() override;

    PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                    int count, int partType) override;
    // Builds the entertainment and background categories.
    void createDecoratesPartsArray();

    // Category button: sound, category from the tag, pop-up.
    void menuCallBack(engine::Object* sender);
    void showDecoratePartsMenu();
    // Done button: sound, slide to the cat display scene with the cat.
    void doneCallBack(engine::Object* sender = nullptr);
    // Plays the cat's mouth frames, rests 0 to 4 s, then updateStatus().
    void showMouthAnimation();
    void updateStatus();

    int totalNumberOfMenuItems(PopupSprite* popup) override;
    int numbersOfMenuItemsInOnePage(PopupSprite* popup) override;
    std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) override;
    void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index,
                                         int position) override;
    void didSelectMenuItemAtIndex(PopupSprite* popup, int index) override;
    void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) override;

    // Read access for the scene's users and tests.
    QKBgLayer* getBgLayer() const { return bgLayer; }
    engine::Layer* getUiLayer() const { return uiLayer; }
    engine::Layer* getLeftBottomLayer() const { return leftBottomLayer; }
    // The cat (leftBottomLayer's child tagged 90000), or null.
    engine::Sprite* getCat() const;
    engine::Sprite* getEntertainmentSprite() const { return entertainmentSprite.get(); }
    engine::MenuItemImage* getEntertainmentItem() const { return entertainmentItem; }
    engine::MenuItemImage* getBackgroundItem() const { return backgroundItem; }
    engine::MenuItemImage* getDoneItem() const { return doneItem; }
    int getCategoryIndex() const { return categoryIndex; }
    CategoryArray* getCategoryArray() const { return categoryArray; }

private:
    void chooseEntertainment(const std::string& big, int index);

    QKBgLayer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Size designSize;
    engine::Layer* leftBottomLayer = nullptr;
    engine::Layer* leftTopLayer = nullptr;
    engine::MenuItemImage* entertainmentItem = nullptr;
    engine::MenuItemImage* backgroundItem = nullptr;
    engine::MenuItemImage* doneItem = nullptr;
    // Held weakly: it belongs to the cat, which may leave this scene.
    engine::WeakRef<engine::Sprite> entertainmentSprite;
    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
    int categoryIndex = 0;
    CategoryArray* categoryArray = nullptr;
};
