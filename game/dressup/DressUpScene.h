// The base of the five dress-up scenes: part lists and the modal pop-up.
//
// Contents:
//   PartArray, CategoryArray   the category array's types
//   OptionalPart               a row of a scene's table of parts made on first choice
//   DressUpScene               the two virtual operations, then the shared
//                              steps: set-up, scene(), delegate answers,
//                              docked pop-up, done
#pragma once

#include "app/MaterialObj.h"
#include "app/QKKeyPadScence.h"
#include "dressup/BodyTypeRow.h"
#include "dressup/DecoratePartsDO.h"
#include "dressup/PartSprite.h"
#include "dressup/PopupSprite.h"
#include "engine/Array.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "uikit/QKBgLayer.h"

#include <array>
#include <initializer_list>
#include <string>

// A category array holds one array of part records per category.
using PartArray = engine::Array<DecoratePartsDO>;
using CategoryArray = engine::Array<PartArray>;

// A part that appears on its first choice in `category` (Scene's table):
// the scene's field for its sprite, its play-record setter, its place.
template <class Scene>
struct OptionalPart {
    int category;
    engine::Sprite* Scene::*sprite;
    void (MaterialObj::*record)(std::string);
    PartPlacement place;
};

// Holds no data. A scene's category array and its records belong to the
// scene that built them; a pop-up made by showPopUpLayer belongs to its pop
// layer, which belongs to the host.
//
// The protected helpers are the steps that every dress-up scene takes the
// same way; each scene passes its own fields and tables to them.
class DressUpScene : public QKKeyPadScence {
public:
    ~DressUpScene() override = default;

    // A modal pop-up on a new pop layer in `host` (z-order 100), dropping in
    // from (312, 560) to (312, 164) in 0.3 s and jumping to (312, 204) in 0.3 s.
    virtual PopupSprite* showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile);
    // `count` records: big = bigPrefix + n + ".png", small = smallPrefix + n
    // + ".png", n from 1; partIndex from 0; the array is autoreleased.
    virtual PartArray* createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                            int count, int partType);

    // Record `index` of category `category`, or null when either is out of range.
    static DecoratePartsDO* partAt(CategoryArray* categories, int category, int index);
    // The number of records of category `category` (0 when out of range).
    static int partCount(CategoryArray* categories, int category);

protected:
    // The design size all the scenes' positions are fractions of.
    static constexpr engine::Size kDesignSize{480, 320};
    // Item buttons on a full pop-up page.
    static constexpr int kItemsPerPage = 4;
    // Tag of the docked pop-up in the UI layer (dog, rabbit).
    static constexpr int kDockedPopupTag = 10000;

    // The point (fx, fy) of the design size, computed in double, stored as float.
    static engine::Vec2 designPoint(double fx, double fy);
    static void playEffect(const char* file);

    // Set-up. Creates each layer, in the given order, with one extra
    // reference that the scene factory drops once it has added the layer.
    static void createRetainedLayers(std::initializer_list<engine::Layer**> layers);
    // The four corner layers (created as above), then they and this main
    // layer are scaled towards their corners for the design size.
    void createCornerLayers(engine::Layer*& ui, engine::Layer*& leftTop, engine::Layer*& leftBottom,
                            engine::Layer*& rightBottom);
    // One button (a menu image item calling `handler` on `target`) at
    // `position`, alone in a menu at (0, 0) added to `parent` at z-order `z`.
    static engine::MenuItemImage* addButton(engine::Node* parent, int z, const char* normal, const char* pressed,
                                            engine::Object* target, engine::MenuHandler handler,
                                            engine::Vec2 position);
    // Category buttons from `rows` (fields normal, pressed, fx, fy), tagged
    // tagBase + position, calling `handler` on this scene, in one menu at
    // (0, 0) on `ui` (z-order 0); each is placed after the menu is added.
    template <class Rows, std::size_t N>
    void addCategoryButtons(engine::Layer* ui, const Rows& rows, int tagBase, engine::MenuHandler handler,
                            std::array<engine::MenuItemImage*, N>& items);
    // The start body, head and eye sprites of `type`, each picture stored in
    // the play record (anim, head, eye) right after its sprite is made.
    static void createAnimal(const BodyTypeRow& type, engine::Sprite*& body, engine::Sprite*& head,
                             engine::Sprite*& eye);
    // A new category array (the old one released) holding one list per row
    // of `rows` (fields bigPrefix, smallPrefix, count), partType = position;
    // a row with null prefixes takes bodyBig and bodySmall.
    template <class Rows>
    void buildCategoryArray(CategoryArray*& categories, const Rows& rows, const char* bodyBig, const char* bodySmall);

    // scene(): a new scene, once the texture cache has dropped every texture
    // that no node holds any more.
    static engine::Scene* newSceneWithoutUnusedTextures();
    // scene(): the background layer showing `file`; with `recordIt`, `file`
    // also becomes the play record's background.
    static QKBgLayer* createBackgroundLayer(const char* file, bool recordIt);
    // scene(): adds each corner layer to `scene` and drops its extra reference.
    static void addCornerLayers(engine::Scene* scene, std::initializer_list<engine::Layer*> corners);
    // scene(): adds the background layer, the main layer, then the corners as above.
    static void addLayersToScene(engine::Scene* scene, QKBgLayer* background, engine::Layer* main,
                                 std::initializer_list<engine::Layer*> corners);

    // Delegate: the thumbnail of record `index` of `category` ("" when missing).
    static std::string smallImageAt(CategoryArray* categories, int category, int index);
    // Delegate: the common start of a choice ("sub_button.wav", the play
    // record's enterIndex = index); returns the record, or null.
    static DecoratePartsDO* beginChoice(CategoryArray* categories, int category, int index);
    // Body picture `big` on `body` (anim), and head picture headPrefix +
    // (index + 1) + ".png" on `head` (head): body picture n comes with head n.
    static void chooseBodyAndHead(engine::Sprite* body, engine::Sprite* head, const std::string& big,
                                  const char* headPrefix, int index);
    // When `category` is one of `parts`: its sprite on `body` is made (first
    // choice) or shows `big`, `big` goes to its play-record field, and the
    // answer is true. Otherwise nothing happens and the answer is false.
    template <class Scene, std::size_t N>
    static bool chooseOptionalPart(Scene* scene, const std::array<OptionalPart<Scene>, N>& parts, int category,
                                   engine::Sprite* body, const std::string& big);
    // Picture `big` on the background layer (when there is one), and in the
    // play record's background.
    static void chooseBackground(QKBgLayer* background, const std::string& big);

    // Docked pop-up: a pop-up of `frame` with `delegate`, at `position` in
    // `ui` (z-order 1, tag 10000).
    static void addDockedPopup(PopupSpriteDelegate* delegate, engine::Layer* ui, const char* frame,
                               engine::Vec2 position);
    // Removes (with clean-up) the docked pop-up of `ui` and docks a new one.
    // Must not be called from the docked pop-up's own call-back.
    static void replaceDockedPopup(PopupSpriteDelegate* delegate, engine::Layer* ui, const char* frame,
                                   engine::Vec2 position);
    // The docked pop-up of `ui`, or null.
    static PopupSprite* dockedPopupIn(engine::Layer* ui);

    // Done: replaces the running scene by `next` through a 0.5 s slide in
    // from the right.
    static void slideTo(engine::Scene* next);
};

template <class Scene, std::size_t N>
bool DressUpScene::chooseOptionalPart(Scene* scene, const std::array<OptionalPart<Scene>, N>& parts, int category,
                                      engine::Sprite* body, const std::string& big)
{
    for (const OptionalPart<Scene>& part : parts) {
        if (part.category != category) continue;
        PartSprite::choose(scene->*part.sprite, body, big, part.place);
        (MaterialObj::getInstance()->*part.record)(big);
        return true;
    }
    return false;
}

template <class Rows, std::size_t N>
void DressUpScene::addCategoryButtons(engine::Layer* ui, const Rows& rows, int tagBase, engine::MenuHandler handler,
                                      std::array<engine::MenuItemImage*, N>& items)
{
    auto* menuItems = engine::Array<engine::MenuItem>::create();
    for (std::size_t c = 0; c < N; ++c) {
        auto* item = engine::MenuItemImage::create(rows[c].normal, rows[c].pressed, this, handler);
        item->setTag(tagBase + static_cast<int>(c));
        menuItems->addObject(item);
        items[c] = item;
    }
    auto* menu = engine::Menu::createWithArray(menuItems);
    ui->addChild(menu, 0);
    menu->setPosition(0, 0);
    for (std::size_t c = 0; c < N; ++c) items[c]->setPosition(designPoint(rows[c].fx, rows[c].fy));
}

template <class Rows>
void DressUpScene::buildCategoryArray(CategoryArray*& categories, const Rows& rows, const char* bodyBig,
                                      const char* bodySmall)
{
    if (categories) categories->release();
    categories = CategoryArray::createRetained();
    int partType = 0;
    for (const auto& row : rows) {
        const char* big = row.bigPrefix ? row.bigPrefix : bodyBig;
        const char* small = row.smallPrefix ? row.smallPrefix : bodySmall;
        categories->addObject(createSubPartArrayWithPrefixAndCount(big, small, row.count, partType++));
    }
}
