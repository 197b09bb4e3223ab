// The base of the five dress-up scenes: their shared fields, the pop-up's
// data source, the reaction to a chosen part, and the set-up steps.
//
// Contents:
//   PartArray, CategoryArray   the category array's types
//   DressUpSceneDesign         how a member differs (tables, tags, pictures)
//   DressUpScene               the two virtual operations, the delegate
//                              answers, the buttons' call-backs, then the
//                              steps the members' set-ups are built from
#pragma once

#include "app/QKKeyPadScence.h"
#include "design/AnimalDesign.h"
#include "dressup/DecoratePartsDO.h"
#include "dressup/PopupSprite.h"
#include "dressup/PopupSpriteDelegate.h"
#include "engine/core/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "uikit/QKBgLayer.h"

#include <array>
#include <span>
#include <string>

// A category array holds one array of part records per category.
using PartArray = engine::Array<DecoratePartsDO>;
using CategoryArray = engine::Array<PartArray>;

// How one dress-up scene differs from the others, apart from its own set-up:
// a row of its animal's design table (design::AnimalDesign::dressUp).
using DressUpSceneDesign = design::DressUpDesign;

// A dress-up scene is the main layer of its scene and the delegate of its
// pop-ups. The member classes give their animal's design and their own
// set-up and reactions; everything else is here. Every pop-up it makes is
// handed the animal's pop-up look.
//
// Ownership: this layer holds the corner layers it made and the category
// array by handles (the scene holds the layers too once composed); the
// background layer, buttons and part sprites belong to their parents in the
// scene graph and are plain references here. A pop-up made by
// showPopUpLayer belongs to its pop layer, which belongs to the host.
// Engine thread only.
class DressUpScene : public QKKeyPadScence, public PopupSpriteDelegate {
public:
    ~DressUpScene() override = default;

    // A modal pop-up on a new pop layer in `host` (z-order 100), dropping in
    // from (312, 560) to (312, 164) in 0.3 s and jumping to (312, 204) in 0.3 s.
    virtual PopupSprite* showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile);
    // `count` records: big = bigPrefix + n + ".png", small = smallPrefix + n
    // + ".png", n from 1; partIndex from 0; the array is autoreleased.
    virtual PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                            int count, int partType);

    // Scene factory step: the background layer, this layer, then the corner
    // layers. False when the background cannot be made.
    bool composeScene(engine::Scene* scene);

    // The pop-up's data source: the records of the current category, 4 a page.
    int totalNumberOfMenuItems(PopupSprite* popup) override;
    int numbersOfMenuItemsInOnePage(PopupSprite* popup) override;
    std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) override;
    void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index,
                                         int position) override;
    // "sub_button.wav", enterIndex = index, then the chosen record's picture
    // goes where its category's slot says (design::PartSlot).
    void didSelectMenuItemAtIndex(PopupSprite* popup, int index) override;
    void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) override;

    // A category button: "main_button.wav", that category becomes current,
    // then showDecoratePartsMenu(). The sender is the tapped button.
    virtual void menuCallBack(engine::Object* sender);
    // Modal scenes: a pop-up for the current category in the UI layer.
    // Docked scenes: nothing (their pop-up is always there).
    virtual void showDecoratePartsMenu();
    // "main_button.wav" and a 0.5 s slide to the next scene, which takes the body.
    void doneCallBack(engine::Object* sender = nullptr);
    // Builds the category array from the design's categories; a category
    // without prefixes takes those of the play record's body type.
    void createDecoratesPartsArray();

    // Record `index` of category `category`, or null when either is out of range.
    static DecoratePartsDO* partAt(CategoryArray* categories, int category, int index);
    // The number of records of category `category` (0 when out of range).
    static int partCount(CategoryArray* categories, int category);

    // Read access for tests and tools.
    QKBgLayer* getBgLayer() const { return bgLayer; }
    engine::Layer* getUiLayer() const { return uiLayer.get(); }
    // The category button at `position` (in tag order), or null.
    engine::MenuItemImage* getCategoryItem(int position) const;
    engine::MenuItemImage* getDoneItem() const { return doneItem; }
    engine::Sprite* getBodySprite() const { return bodySprite; }
    engine::Sprite* getHeadSprite() const { return headSprite; }
    engine::Sprite* getEyeSprite() const { return eyeSprite; }
    engine::Sprite* getCoatSprite() const { return coatSprite; }
    engine::Sprite* getHeadwearSprite() const { return headwearSprite; }
    engine::Sprite* getAccessoriesSprite() const { return accessoriesSprite; }
    int getCategoryIndex() const { return categoryIndex; }
    CategoryArray* getCategoryArray() const { return categoryArray.get(); }
    // The docked pop-up in the UI layer, or null.
    PopupSprite* getDockedPopup() const;

    // The pictures the factory of `animal`'s dress-up stage `stage` loads
    // (every body type's animal, the play record's not being chosen yet);
    // past the last stage, the display scene's (with the play record's
    // background).
    static std::vector<std::string> picturesOf(const design::AnimalDesign& animal, std::size_t stage);
    // The next stage's, or the display scene's.
    std::vector<std::string> picturesAhead() const override;

protected:
    // Item buttons on a full pop-up page.
    static constexpr int kItemsPerPage = 4;
    // Tag of the docked pop-up in the UI layer (dog, rabbit).
    static constexpr int kDockedPopupTag = 10000;

    // Stage `stage` of `animal`'s dress-up scenes (the design tables outlive every scene).
    explicit DressUpScene(const design::AnimalDesign& animal, std::size_t stage = 0)
        : design(animal.dressUp[stage]), popupLook(animal.popup), animalDesign(animal), stage(stage)
    {
    }

    // The scene the done button slides to, handed the body sprite.
    virtual engine::Scene* nextScene() = 0;
    // An entertainment item was chosen (the cat background scene, the dog).
    virtual void chooseEntertainment(const std::string& big, int index) {}

    // Set-up: the scene base, the banner, the design size, the start category.
    bool initDressUp();
    // The four corner layers: UI (right bottom), left top, left bottom, right
    // bottom; they and this layer are scaled towards their corners.
    void createCornerLayers();
    // One button (a menu image item calling `pressedCall`, bound to this layer) at
    // `position`, alone in a menu at (0, 0) added to `parent` at z-order `z`.
    engine::MenuItemImage* addButton(engine::Node* parent, int z, const char* normal, const char* pressed,
                                     engine::Callback pressedCall, engine::Vec2 position);
    // The design's done button (calling doneCallBack) in `parent`.
    void addDoneButton(engine::Node* parent);
    // The design's shadow in `parent`.
    void addDesignShadow(engine::Node* parent);
    // The category buttons of every category that has one, tagged
    // tagBase + position, calling menuCallBack, in one menu at (0, 0) on the UI layer.
    void addCategoryButtons();
    // The start body, head and eye sprites of the play record's body type,
    // each picture stored in the play record right after its sprite is made;
    // the body at `position` (z-order 1), head and eyes attached.
    void createAnimal(engine::Vec2 position);
    // Head and eyes attached to the body at the animal's placements.
    void attachHeadAndEyes();
    // A shadow picture under the body (z-order 0 of `parent`).
    static void addShadow(engine::Node* parent, const char* file, engine::Vec2 position);
    // The play record's body type row of this scene's animal.
    const design::BodyTypeRow& bodyType() const;

    // Docked pop-up: a pop-up of the design's frame at `position` in the UI
    // layer (z-order 1, tag 10000), replacing (with clean-up) the one there.
    // Must not be called from the docked pop-up's own call-back.
    void dockPopup(engine::Vec2 position);
    // The running scene is replaced by `next` through a 0.5 s slide from the right.
    static void slideTo(engine::Scene* next);
    static void playEffect(const char* file);

    const DressUpSceneDesign& design;
    const design::PopupLook& popupLook;
    const design::AnimalDesign& animalDesign;
    std::size_t stage;
    QKBgLayer* bgLayer = nullptr;
    engine::Ref<engine::Layer> uiLayer;
    engine::Size designSize;
    engine::Ref<engine::Layer> leftBottomLayer;
    engine::Ref<engine::Layer> leftTopLayer;
    engine::Ref<engine::Layer> rightBottomLayer;
    std::array<engine::MenuItemImage*, 6> categoryItems{};
    engine::MenuItemImage* doneItem = nullptr;
    engine::Sprite* bodySprite = nullptr;
    engine::Sprite* headSprite = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* coatSprite = nullptr;
    engine::Sprite* headwearSprite = nullptr;
    engine::Sprite* accessoriesSprite = nullptr;
    int categoryIndex = 0;
    engine::Ref<CategoryArray> categoryArray;

private:
    // The body and head pictures of a BodyAndHead choice: body picture n comes with head n.
    void chooseBodyAndHead(const std::string& big, int index);
    // A part made on its first choice (coat, headwear, accessories), swapped after.
    void chooseOptionalPart(design::PartSlot slot, const std::string& big);
    void chooseBackground(const std::string& big);
};
