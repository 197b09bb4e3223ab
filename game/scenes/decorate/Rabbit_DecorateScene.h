// The rabbit's dress-up scene.
//
// Six category buttons in an arc and a docked pop-up (tag 10000 in the UI
// layer) rebuilt on every category tap. The button tapped last stays drawn
// in its pressed look, so the buttons show the current category. A chosen
// item changes the rabbit (or the background) at once and the pop-up stays.
//
// Ownership: the corner layers carry one extra reference from init() until
// scene() has added them; the category array is owned by the scene and
// released with it; every other pointer is a plain reference into the scene
// graph, valid while the scene runs. Engine thread only.
#pragma once

#include "dressup/DressUpScene.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <array>
#include <string>

class Rabbit_DecorateScene : public DressUpScene, public PopupSpriteDelegate {
public:
    // Buttons tagged kCategoryTagBase + c open category c.
    static constexpr int kCategoryTagBase = 70001;
    static constexpr int kCategoryCount = 6;

    ~Rabbit_DecorateScene() override;
    // The whole scene: background "rabbit_xzt_bjt_bjt_0.png" (stored in the
    // play record), the main layer and its corner layers.
    static engine::Scene* scene();
    // The main layer (two-phase: null when the set-up fails).
    static Rabbit_DecorateScene* create();
    bool init() override;

    PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                    int count, int partType) override;

    // The pop-up's data source: the records of the current category, 4 a page.
    int totalNumberOfMenuItems(PopupSprite* popup) override;
    int numbersOfMenuItemsInOnePage(PopupSprite* popup) override;
    std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) override;
    void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index,
                                         int position) override;
    // Puts the chosen item's picture on the rabbit (or the background).
    void didSelectMenuItemAtIndex(PopupSprite* popup, int index) override;
    void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) override;

    // A category button (the sender): it becomes current and is drawn
    // pressed, and the docked pop-up is rebuilt for its category.
    void menuCallBack(engine::Object* sender);
    // Nothing on this scene: the pop-up is docked.
    void showDecoratePartsMenu();
    // Slides in the rabbit's result scene with the composed rabbit.
    void doneCallBack(engine::Object* sender = nullptr);
    // Builds the six part lists (category 1 by the play record's body type).
    void createDecoratesPartsArray();

    QKBgLayer* getBgLayer() const { return bgLayer; }
    engine::Layer* getUiLayer() const { return uiLayer; }
    engine::MenuItemImage* getCategoryItem(int category) const { return categoryItems.at(static_cast<std::size_t>(category)); }
    engine::MenuItemImage* getDoneItem() const { return doneItem; }
    engine::MenuItem* getSelectedCategoryItem() const { return selectedCategoryItem; }
    engine::Sprite* getBodySprite() const { return bodySprite; }
    engine::Sprite* getHeadSprite() const { return headSprite; }
    engine::Sprite* getEyeSprite() const { return eyeSprite; }
    engine::Sprite* getCoatSprite() const { return coatSprite; }
    engine::Sprite* getHeadwearSprite() const { return headwearSprite; }
    engine::Sprite* getAccessoriesSprite() const { return accessoriesSprite; }
    int getCategoryIndex() const { return categoryIndex; }
    CategoryArray* getCategoryArray() const { return categoryArray; }
    // The docked pop-up shown now (the UI layer's child tagged 10000).
    PopupSprite* getDockedPopup() const;

private:
    QKBgLayer* bgLayer = nullptr;
    engine::Layer* uiLayer = nullptr;
    engine::Size designSize;
    engine::Layer* leftBottomLayer = nullptr;
    engine::Layer* leftTopLayer = nullptr;
    engine::Layer* rightBottomLayer = nullptr;
    std::array<engine::MenuItemImage*, kCategoryCount> categoryItems{};
    engine::MenuItemImage* doneItem = nullptr;
    engine::MenuItem* selectedCategoryItem = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* headSprite = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* coatSprite = nullptr;
    engine::Sprite* headwearSprite = nullptr;
    engine::Sprite* accessoriesSprite = nullptr;
    int categoryIndex = 0;
    CategoryArray* categoryArray = nullptr;
};
