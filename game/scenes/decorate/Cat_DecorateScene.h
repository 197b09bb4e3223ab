// The cat's dress-up scene.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <string>

// The cat at the left, five category buttons and a done button at the
// right; each category button opens a modal pop-up whose choice changes one
// layer of the cat and records the picture in the play record. The mouth
// animates at random intervals. Done hands the body sprite, with every part
// attached, to the cat background scene.
//
// Ownership: the scene graph owns the layers and sprites (the members are
// plain pointers); the corner layers hold one extra reference from set-up
// until scene() has added them. The category array is owned by this layer.
class Cat_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    // One body type: the pictures a fresh cat starts with and the prefixes of
    // category 0 (body) and of the head that goes with a chosen body.
    using BodyTypeLook = BodyTypeRow;
    // The look of `eachType`; any value but 10003 to 10005 gives the 10006 look.
    static const BodyTypeLook& bodyTypeLook(int eachType);

    // Releases the category array.
    ~Cat_DecorateScene() override;
    static engine::Scene* scene();
    static Cat_DecorateScene* create();
    bool init() override;

    PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                    int count, int partType) override;
    // Builds the six categories for the play record's body type.
    void createDecoratesPartsArray();

    // Category button: sound, category from the tag, pop-up.
    void menuCallBack(engine::Object* sender);
    void showDecoratePartsMenu();
    // Done button: sound, slide to the cat background scene with the cat.
    void doneCallBack(engine::Object* sender = nullptr);
    // Plays the mouth's frames, rests 0 to 4 s, then updateStatus().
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
    engine::Sprite* getBodySprite() const { return bodySprite; }
    engine::Sprite* getHeadSprite() const { return headSprite; }
    engine::Sprite* getEyeSprite() const { return eyeSprite; }
    engine::Sprite* getMouthSprite() const { return mouthSprite; }
    engine::Sprite* getCoatSprite() const { return coatSprite; }
    engine::Sprite* getHeadwearSprite() const { return headwearSprite; }
    engine::Sprite* getAccessoriesSprite() const { return accessoriesSprite; }
    engine::MenuItemImage* getCategoryItem(int position) const;
    engine::MenuItemImage* getDoneItem() const { return doneItem; }
    int getCategoryIndex() const { return categoryIndex; }
    CategoryArray* getCategoryArray() const { return categoryArray; }

private:
    void buildButtons();
    void buildCat();

    QKBgLayer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Size designSize;
    engine::Layer* leftBottomLayer = nullptr;
    engine::Layer* leftTopLayer = nullptr;
    engine::Layer* rightBottomLayer = nullptr;
    engine::MenuItemImage* categoryItems[5] = {};
    engine::MenuItemImage* doneItem = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* headSprite = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* mouthSprite = nullptr;
    engine::Sprite* coatSprite = nullptr;
    engine::Sprite* headwearSprite = nullptr;
    engine::Sprite* accessoriesSprite = nullptr;
    // The latest run's animation and action; owned by the running action.
    engine::Animation* mouthAnimation = nullptr;
    engine::Animate* mouthAnimate = nullptr;
    int categoryIndex = 0;
    CategoryArray* categoryArray = nullptr;
};
