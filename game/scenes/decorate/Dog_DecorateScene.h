// The dog's dress-up scene.
//
// No category buttons: two arrows step the category through a ring of seven
// titled categories, and a docked pop-up (tag 10000 in the UI layer) lists the
// current one. A chosen item changes the dog at once and the pop-up stays.
//
// Ownership: the corner layers carry one extra reference from init() until
// scene() has added them; the category array is owned by the scene and
// released with it; every other pointer is a plain reference into the scene
// graph, valid while the scene runs. Engine thread only.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <string>

class Dog_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    ~Dog_DecorateScene() override;
    // The whole scene: background "dog_zs_bj_bj_0.png" (stored in the play
    // record), the main layer and its corner layers.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Dog_DecorateScene* create();
    bool init() override;

    PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                    int count, int partType) override;

    // The pop-up's data source: the records of the current category, 4 a page.
    int totalNumberOfMenuItems(PopupSprite* popup) override;
    int numbersOfMenuItemsInOnePage(PopupSprite* popup) override;
    std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) override;
    void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index,
                                         int position) override;
    // Puts the chosen item's picture on the dog (or the background).
    void didSelectMenuItemAtIndex(PopupSprite* popup, int index) override;
    void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) override;

    // Left arrow: the previous category of the ring (0 goes to 6).
    void ClickLeft(engine::Object* sender = nullptr);
    // Right arrow: the next category of the ring (6 goes to 0).
    void ClickRight(engine::Object* sender = nullptr);
    // Replaces the docked pop-up by a new one for the current category.
    void menuCallBack(engine::Object* sender);
    // Nothing on this scene: the pop-up is docked.
    void showDecoratePartsMenu();
    // Slides in the dog's result scene with the composed dog.
    void doneCallBack(engine::Object* sender = nullptr);
    // Builds the seven part lists (category 1 by the play record's body type).
    void createDecoratesPartsArray();

    // The title of category `index` (0 to 6), or "" outside the ring.
    static const char* categoryTitle(int index);

    QKBgLayer* getBgLayer() const { return bgLayer; }
    void setBgLayer(QKBgLayer* layer) { bgLayer = layer; }
    engine::Layer* getUiLayer() const { return uiLayer; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::MenuItemImage* getDoneItem() const { return doneItem; }
    engine::MenuItemImage* getLeftArrow() const { return leftArrow; }
    engine::MenuItemImage* getRightArrow() const { return rightArrow; }
    engine::Sprite* getBodySprite() const { return bodySprite; }
    engine::Sprite* getHeadSprite() const { return headSprite; }
    engine::Sprite* getEyeSprite() const { return eyeSprite; }
    engine::Sprite* getCoatSprite() const { return coatSprite; }
    engine::Sprite* getHeadwearSprite() const { return headwearSprite; }
    engine::Sprite* getAccessoriesSprite() const { return accessoriesSprite; }
    engine::Sprite* getEntertainmentSprite() const { return entertainmentSprite; }
    int getCategoryIndex() const { return categoryIndex; }
    CategoryArray* getCategoryArray() const { return categoryArray; }
    // The docked pop-up shown now (the UI layer's child tagged 10000).
    PopupSprite* getDockedPopup() const;

private:
    void stepCategory(int delta);

    QKBgLayer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Size designSize;
    engine::Layer* leftBottomLayer = nullptr;
    engine::Layer* leftTopLayer = nullptr;
    engine::Layer* rightBottomLayer = nullptr;
    engine::MenuItemImage* doneItem = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* headSprite = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* coatSprite = nullptr;
    engine::Sprite* headwearSprite = nullptr;
    engine::Sprite* accessoriesSprite = nullptr;
    engine::Sprite* entertainmentSprite = nullptr;
    int categoryIndex = 0;
    CategoryArray* categoryArray = nullptr;
    // The two arrows (kept for taps; not among the design's fields).
    engine::MenuItemImage* leftArrow = nullptr;
    engine::MenuItemImage* rightArrow = nullptr;
};
