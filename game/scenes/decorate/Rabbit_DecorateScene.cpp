// The rabbit's dress-up scene.
//
// Contents:
//   tables          body types, categories (buttons and lists), part placements
//   scene, create   factories
//   init            set-up: corner layers, category and done buttons, the rabbit, pop-up
//   buttons         menuCallBack (pressed look, docked pop-up rebuilt), doneCallBack
//   delegate        the pop-up's data source and the reaction to a chosen item
#include "scenes/decorate/Rabbit_DecorateScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/PartSprite.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "engine/TextureCache.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "uikit/QKUtilities.h"

#include <array>

using engine::Vec2;

namespace {

constexpr const char* kFramePicture = "rabbit_ui_kbg.png";
constexpr const char* kStartBackground = "rabbit_xzt_bjt_bjt_0.png";
constexpr const char* kMainButtonSound = "main_button.wav";

const BodyTypeRow& rabbitBodyType()
{
    return bodyTypeFor(design::kRabbitParts.bodyTypes, MaterialObj::getInstance()->getEachType());
}

enum Category { Background = 0, BodyAndHead, Eyes, Coat, Headwear, Accessories };

// One category: its button and its list; null prefixes mean "by body type".
struct CategoryRow {
    const char* normal;
    const char* pressed;
    double fx;
    double fy;
    const char* bigPrefix;
    const char* smallPrefix;
    int count;
};

constexpr std::array<CategoryRow, Rabbit_DecorateScene::kCategoryCount> kCategories{{
    {"rabbit_ui_button_bjt.png", "rabbit_ui_button_bjt1.png", 0.5, 0.79, "rabbit_xzt_bjt_bjt_", "rabbit_sl_bjt_bjt_", 2},
    {"rabbit_ui_button_mst.png", "rabbit_ui_button_mst1.png", 0.59, 0.87, nullptr, nullptr, 2},
    {"rabbit_ui_button_tkt.png", "rabbit_ui_button_tkt1.png", 0.695, 0.885, "rabbit_xzt_tkt_tkt_", "rabbit_sl_tkt_tkt_", 12},
    {"rabbit_ui_button_yft.png", "rabbit_ui_button_yft1.png", 0.79, 0.86, "rabbit_xzt_yft_yft_", "rabbit_sl_yft_yft_", 11},
    {"rabbit_ui_button_pst.png", "rabbit_ui_button_pst1.png", 0.87, 0.76, "rabbit_xzt_pst_pst_", "rabbit_sl_pst_pst_", 11},
    {"rabbit_ui_button_ylt.png", "rabbit_ui_button_ylt1.png", 0.9, 0.63, "rabbit_xzt_ylt_ylt_", "rabbit_sl_ylt_ylt_", 11},
}};

constexpr PartPlacement kHead{0, 309, 6};
constexpr PartPlacement kEyes{66, 225, 7};

} // namespace

Rabbit_DecorateScene::~Rabbit_DecorateScene()
{
    if (categoryArray) categoryArray->release();
}

engine::Scene* Rabbit_DecorateScene::scene()
{
    auto* scene = newSceneWithoutUnusedTextures();
    auto* layer = Rabbit_DecorateScene::create();
    if (!layer) return scene;
    layer->bgLayer = createBackgroundLayer(kStartBackground, true);
    addLayersToScene(scene, layer->bgLayer, layer,
                     {layer->uiLayer, layer->leftTopLayer, layer->leftBottomLayer, layer->rightBottomLayer});
    return scene;
}

Rabbit_DecorateScene* Rabbit_DecorateScene::create()
{
    return engine::createAutoreleased<Rabbit_DecorateScene>();
}

bool Rabbit_DecorateScene::init()
{
    if (!DressUpScene::init()) return false;
    ZVAD::showAD(true);

    designSize = kDesignSize;
    categoryIndex = Background;
    createCornerLayers(uiLayer, leftTopLayer, leftBottomLayer, rightBottomLayer);

    addCategoryButtons(uiLayer, kCategories, kCategoryTagBase, menu_selector(Rabbit_DecorateScene::menuCallBack),
                       categoryItems);
    selectedCategoryItem = nullptr;
    doneItem = addButton(uiLayer, 2, "rabbit_ui_button_done.png", "rabbit_ui_button_done1.png", this,
                         menu_selector(Rabbit_DecorateScene::doneCallBack), designPoint(0.83, 0.28));

    createAnimal(rabbitBodyType(), bodySprite, headSprite, eyeSprite);
    bodySprite->setPosition(designPoint(0.24, 0.5));
    addChild(bodySprite, 1);
    PartSprite::attach(bodySprite, headSprite, kHead);
    PartSprite::attach(bodySprite, eyeSprite, kEyes);

    auto* shadow = engine::Sprite::create("rabbit_ui_yyt_1.png");
    shadow->setPosition(designPoint(0.21, 0.15));
    addChild(shadow, 0);

    createDecoratesPartsArray();
    addDockedPopup(this, uiLayer, kFramePicture, designPoint(0.69, 0.55));
    return true;
}

void Rabbit_DecorateScene::createDecoratesPartsArray()
{
    const BodyTypeRow& type = rabbitBodyType();
    buildCategoryArray(categoryArray, kCategories, type.bigPrefix, type.smallPrefix);
}

PartArray* Rabbit_DecorateScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix,
                                                                      const std::string& smallPrefix, int count,
                                                                      int partType)
{
    return DressUpScene::createSubPartArrayWithPrefixAndCount(bigPrefix, smallPrefix, count, partType);
}

PopupSprite* Rabbit_DecorateScene::getDockedPopup() const
{
    return dockedPopupIn(uiLayer);
}

void Rabbit_DecorateScene::menuCallBack(engine::Object* sender)
{
    playEffect(kMainButtonSound);
    auto* button = dynamic_cast<engine::MenuItem*>(sender);
    if (!button) return;
    categoryIndex = button->getTag() - kCategoryTagBase;

    // The menu has just drawn the button unpressed again as the tap ended;
    // draw it pressed until another category button is tapped.
    if (selectedCategoryItem) selectedCategoryItem->unselected();
    selectedCategoryItem = button;
    selectedCategoryItem->selected();

    // A category button, never the pop-up itself, calls this, so removing
    // the pop-up cannot pull it out from under its own call-back.
    replaceDockedPopup(this, uiLayer, kFramePicture, designPoint(0.685, 0.55));
}

void Rabbit_DecorateScene::showDecoratePartsMenu() {}

void Rabbit_DecorateScene::doneCallBack(engine::Object*)
{
    playEffect(kMainButtonSound);
    slideTo(Rabbit_DisplayScene::scene(bodySprite));
}

int Rabbit_DecorateScene::totalNumberOfMenuItems(PopupSprite*)
{
    return partCount(categoryArray, categoryIndex);
}

int Rabbit_DecorateScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string Rabbit_DecorateScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    return smallImageAt(categoryArray, categoryIndex, index);
}

void Rabbit_DecorateScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void Rabbit_DecorateScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void Rabbit_DecorateScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    DecoratePartsDO* part = beginChoice(categoryArray, categoryIndex, index);
    if (!part) return;
    auto* record = MaterialObj::getInstance();
    const std::string big = part->getBigImageName();

    // The parts that appear on their first choice and are swapped after it.
    static constexpr std::array<OptionalPart<Rabbit_DecorateScene>, 3> kOptionalParts{{
        {Coat, &Rabbit_DecorateScene::coatSprite, &MaterialObj::setCoat, {33, 170, 4}},
        {Headwear, &Rabbit_DecorateScene::headwearSprite, &MaterialObj::setHeadwear, {27, 288, 8}},
        {Accessories, &Rabbit_DecorateScene::accessoriesSprite, &MaterialObj::setAccessories, {-50, 120, 5}},
    }};
    if (chooseOptionalPart(this, kOptionalParts, categoryIndex, bodySprite, big)) return;

    switch (categoryIndex) {
    case Background:
        chooseBackground(bgLayer, big);
        break;
    case BodyAndHead:
        chooseBodyAndHead(bodySprite, headSprite, big, rabbitBodyType().headPrefix, index);
        break;
    case Eyes:
        PartSprite::showPicture(eyeSprite, big);
        record->setEye(big);
        break;
    default:
        break;
    }
}
