// The dress-up scenes' base.
//
// Contents:
//   showPopUpLayer, createSubPartArrayWithPrefixAndCount   the two virtual operations
//   composeScene, set-up steps                             what the members' set-ups use
//   delegate answers and the reaction to a chosen part     by the category's slot
//   buttons                                                menuCallBack, doneCallBack
#include "dressup/DressUpScene.h"

#include "app/MaterialObj.h"
#include "bridge/ZVAD.h"
#include "dressup/DesignSpace.h"
#include "dressup/PartSprite.h"
#include "engine/scene/Action.h"
#include "engine/services/Audio.h"
#include "engine/render/TextureCache.h"
#include "uikit/QKPopLayer.h"
#include "uikit/QKUtilities.h"
#include "uikit/SceneComposer.h"

#include <algorithm>
#include <utility>

using design::PartSlot;

namespace {

// The modal pop-up's path, in the host's 480 x 320 design coordinates.
constexpr engine::Vec2 kPopUpStart = designPoint(0.65, 0.5) + engine::Vec2(0, 400);
// 0.7 x 320 is 224, so the fall ends at y 164 and the jump then settles 40 points higher, at y
// 204.
constexpr engine::Vec2 kPopUpLow = designPoint(0.65, 0.7) - engine::Vec2(0, 60);
constexpr engine::Vec2 kPopUpRest = designPoint(0.65, 0.7) - engine::Vec2(0, 20);
constexpr float kFallSeconds = 0.3f;
constexpr float kJumpSeconds = 0.3f;
constexpr float kJumpHeight = -30;
constexpr int kPopLayerZOrder = 100;

// The parts made on their first choice: the scene's field, the play-record
// field, and where the part sits on the animal.
struct OptionalSlot {
    PartSlot slot;
    // Pointers to members, so that one constant table serves whichever scene and play record the
    // choice is made on.
    engine::Sprite* DressUpScene::*sprite;
    void (MaterialObj::*record)(std::string);
    design::PartPlacement design::AnimalParts::*place;
};

} // namespace

PopupSprite* DressUpScene::showPopUpLayer(PopupSpriteDelegate* delegate, engine::Node* host, const std::string& frameFile)
{
    auto* popLayer = QKUI::QKPopLayer::create();
    PopupSprite* popup = PopupSprite::spriteWithFile(frameFile);
    // Checked before the host is touched: when either object cannot be made, the host keeps its
    // children as they were and the caller gets null.
    if (!popLayer || !popup) return nullptr;
    popLayer->setIsSelfDismiss(false);
    popup->setDelegate(delegate);
    popup->setLook(popupLook);
    // y is 0.5 x 320 + 400 = 560, above the 320-point design height; the first MoveTo starts its
    // fall from here.
    popup->setPosition(kPopUpStart);

    popLayer->addChild(popup);
    host->addChild(popLayer, kPopLayerZOrder);

    popup->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFallSeconds, kPopUpLow),
        engine::JumpTo::create(kJumpSeconds, kPopUpRest, kJumpHeight, 1),
    }));
    return popup;
}

PartArray* DressUpScene::createSubPartArrayWithPrefixAndCount(const std::string& bigPrefix, const std::string& smallPrefix,
                                                              int count, int partType)
{
    PartArray* parts = PartArray::create();
    // A count of 0 or less gives an empty array, not null, so the category still takes up its
    // place in the category array.
    for (int i = 0; i < count; ++i) {
        // Picture files count from 1 but part indexes from 0: index 2 gets the pictures numbered
        // 3.
        const std::string number = QKUtilities::convertIntToString(i + 1);
        DecoratePartsDO* part = DecoratePartsDO::create();
        part->setPartType(partType);
        part->setPartIndex(i);
        part->setSmallImageName(smallPrefix + number + ".png");
        part->setBigImageName(bigPrefix + number + ".png");
        parts->addObject(part);
    }
    return parts;
}

namespace {

// Null names are left out, because a design row may have no button picture; addCategoryButtons()
// skips a row without a normal picture in the same way.
void addPair(std::vector<std::string>& files, const char* normal, const char* pressed)
{
    if (normal) files.emplace_back(normal);
    if (pressed) files.emplace_back(pressed);
}

// The docked pop-up's pictures at set-up: its frame, its buttons and the
// first page (`perPage` items) of the start category's thumbnails.
void addDockedPopup(std::vector<std::string>& files, const design::AnimalDesign& animal,
                    const DressUpSceneDesign& stageDesign, int perPage)
{
    if (stageDesign.frame) files.emplace_back(stageDesign.frame);
    const design::PopupLook& look = animal.popup;
    addPair(files, look.closeNormal, look.closeSelected);
    addPair(files, look.leftNormal, look.leftSelected);
    addPair(files, look.rightNormal, look.rightSelected);
    // A start category outside the table has no first page, so the frame and the buttons are all
    // that is listed. The sign is tested first because a negative number cast to size_t would
    // become huge.
    if (stageDesign.startCategory < 0 || std::size_t(stageDesign.startCategory) >= stageDesign.categories.size())
        return;
    const design::CategoryRow& row = stageDesign.categories[std::size_t(stageDesign.startCategory)];
    std::vector<const char*> prefixes;
    // A category without its own thumbnail prefix borrows the body type's, as
    // createDecoratesPartsArray() does. Here the type is not looked up, so the thumbnails of all
    // the animal's body types are listed.
    if (row.smallPrefix) prefixes.push_back(row.smallPrefix);
    else if (stageDesign.animal)
        for (const design::BodyTypeRow& type : stageDesign.animal->bodyTypes) prefixes.push_back(type.smallPrefix);
    // The shorter of category and page decides: 9 parts at 4 a page give pictures 1 to 4 for each
    // prefix, and 3 parts give 1 to 3.
    for (const char* prefix : prefixes)
        for (int i = 1; i <= std::min(row.count, perPage); ++i)
            files.push_back(prefix + QKUtilities::convertIntToString(i) + ".png");
}

} // namespace

std::vector<std::string> DressUpScene::picturesOf(const design::AnimalDesign& animal, std::size_t stage)
{
    std::vector<std::string> files;
    // Stages count from 0, so a stage equal to the table's size already means the display scene.
    // Its background is read from the play record at the moment of the call, so the list can
    // differ after another background is chosen.
    if (stage >= animal.dressUp.size()) {
        files.emplace_back(MaterialObj::getInstance()->getBackground());
        files.insert(files.end(), design::kDisplayButtonPictures.begin(), design::kDisplayButtonPictures.end());
        files.emplace_back(animal.display.shadow);
        return files;
    }
    const DressUpSceneDesign& stageDesign = animal.dressUp[stage];
    if (stageDesign.background) files.emplace_back(stageDesign.background);
    for (const design::CategoryRow& row : stageDesign.categories) addPair(files, row.normal, row.pressed);
    addPair(files, stageDesign.done.normal, stageDesign.done.pressed);
    if (stageDesign.shadow.file) files.emplace_back(stageDesign.shadow.file);
    if (stageDesign.animal)
        for (const design::BodyTypeRow& type : stageDesign.animal->bodyTypes)
            files.insert(files.end(), {type.body, type.head, type.eye});
    // A modal pop-up's pictures are not listed, since that pop-up is made when a category button
    // is tapped and not at set-up.
    if (stageDesign.popup == design::PopupKind::Docked) addDockedPopup(files, animal, stageDesign, kItemsPerPage);
    return files;
}

std::vector<std::string> DressUpScene::picturesAhead() const
{
    // On the last stage this number equals the size of the stage table, which picturesOf() answers
    // with the display scene's pictures.
    return picturesOf(animalDesign, stage + 1);
}

bool DressUpScene::composeScene(engine::Scene* scene)
{
    // Made first, so that a failure leaves both the scene and the play record's background
    // unchanged.
    bgLayer = QKBgLayer::layerWithFile(design.background);
    if (!bgLayer) return false;
    // Scenes whose design does not ask for this leave the background chosen earlier in the record.
    if (design.recordBackground) MaterialObj::getInstance()->setBackground(design.background);
    // The corner layers are read from their handles here, so createCornerLayers() must have run
    // before this step for them to join the scene.
    SceneComposer::addLayers(scene, {bgLayer, this, uiLayer.get(), leftTopLayer.get(), leftBottomLayer.get(),
                                     rightBottomLayer.get()});
    return true;
}

bool DressUpScene::initDressUp()
{
    if (!QKKeyPadScence::init()) return false;
    ZVAD::showAD(true);
    // createCornerLayers() scales by this size, so initDressUp() has to come before it.
    designSize = kDesignSize;
    // The pop-up's data source answers for this category until a category button is tapped.
    categoryIndex = design.startCategory;
    return true;
}

void DressUpScene::createCornerLayers()
{
    // The addresses of the handles are passed so that the helper can fill them; the scaling below
    // reads the new layers back through the same handles.
    SceneComposer::createLayers({&uiLayer, &leftTopLayer, &leftBottomLayer, &rightBottomLayer});
    QKUtilities::scaleLayerToLeftbottom(leftBottomLayer.get(), designSize);
    QKUtilities::scaleLayerToLeftbottom(this, designSize);
    QKUtilities::scaleLayerToRightbottom(uiLayer.get(), designSize);
    QKUtilities::scaleLayerToLeftTop(leftTopLayer.get(), designSize);
    QKUtilities::scaleLayerToRightbottom(rightBottomLayer.get(), designSize);
}

engine::MenuItemImage* DressUpScene::addButton(engine::Node* parent, int z, const char* normal, const char* pressed,
                                               engine::Callback pressedCall, engine::Vec2 position)
{
    auto* item = engine::MenuItemImage::create(normal, pressed, std::move(pressedCall));
    item->setPosition(position);
    auto* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position is also its position in the parent.
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
    return item;
}

void DressUpScene::addDoneButton(engine::Node* parent)
{
    doneItem = addButton(parent, design.done.z, design.done.normal, design.done.pressed,
                         engine::bind<&DressUpScene::doneCallBack>(this), designPoint(design.done.at));
}

void DressUpScene::addDesignShadow(engine::Node* parent)
{
    addShadow(parent, design.shadow.file, designPoint(design.shadow.at));
}

void DressUpScene::addCategoryButtons()
{
    auto* menuItems = engine::Array<engine::MenuItem>::create();
    std::size_t count = 0;
    // Stops when categoryItems is full, so a design with more than six category buttons shows the
    // first six.
    for (std::size_t c = 0; c < design.categories.size() && count < categoryItems.size(); ++c) {
        const design::CategoryRow& row = design.categories[c];
        if (!row.normal) continue;
        auto* item = engine::MenuItemImage::create(row.normal, row.pressed,
                                                   engine::bind<&DressUpScene::menuCallBack>(this));
        // The tag carries the category's position in the table, not the button's. If category 1
        // has no button, the buttons of categories 0 and 2 get base + 0 and base + 2, and
        // menuCallBack() subtracts the base to find the category again.
        item->setTag(design.categoryTagBase + static_cast<int>(c));
        menuItems->addObject(item);
        categoryItems[count++] = item;
    }
    auto* menu = engine::Menu::createWithArray(menuItems);
    uiLayer->addChild(menu, 0);
    menu->setPosition(0, 0);
    for (std::size_t c = 0; c < count; ++c) {
        // Here c counts buttons, which can lag behind the category positions when rows were
        // skipped, so the row is found through the button's tag.
        const design::CategoryRow& row = design.categories[static_cast<std::size_t>(categoryItems[c]->getTag() - design.categoryTagBase)];
        categoryItems[c]->setPosition(designPoint(row.fx, row.fy));
    }
}

const design::BodyTypeRow& DressUpScene::bodyType() const
{
    // Needs a design with an animal. A type number that matches no row gives the last row.
    return design::bodyTypeFor(design.animal->bodyTypes, MaterialObj::getInstance()->getEachType());
}

void DressUpScene::createAnimal(engine::Vec2 position)
{
    const design::BodyTypeRow& type = bodyType();
    auto* record = MaterialObj::getInstance();
    bodySprite = engine::Sprite::create(type.body);
    // The names are recorded even when a sprite could not be made, so the record holds a full set
    // of start pictures in any case.
    record->setAnim(type.body);
    headSprite = engine::Sprite::create(type.head);
    record->setHead(type.head);
    eyeSprite = engine::Sprite::create(type.eye);
    record->setEye(type.eye);

    // Without its body there is no animal to dress; the scene still works.
    if (!bodySprite) return;
    bodySprite->setPosition(position);
    addChild(bodySprite, 1);
    attachHeadAndEyes();
}

void DressUpScene::attachHeadAndEyes()
{
    PartSprite::attach(bodySprite, headSprite, design.animal->head);
    PartSprite::attach(bodySprite, eyeSprite, design.animal->eye);
}

void DressUpScene::addShadow(engine::Node* parent, const char* file, engine::Vec2 position)
{
    auto* shadow = engine::Sprite::create(file);
    // Without the picture or the parent the scene simply goes on with no shadow.
    if (!shadow || !parent) return;
    shadow->setPosition(position);
    parent->addChild(shadow, 0);
}

void DressUpScene::createDecoratesPartsArray()
{
    // The body type is read once, at this moment; if the play record's type changes later, the
    // array must be built again to follow it.
    const design::BodyTypeRow* type = design.animal ? &bodyType() : nullptr;
    categoryArray = engine::makeRef<CategoryArray>();
    // Counts all rows, those without a button included, so a list's place in the array equals its
    // row's place in the design and the value of categoryIndex.
    int partType = 0;
    for (const design::CategoryRow& row : design.categories) {
        // The big and small prefixes fall back separately: a row may name its own full pictures
        // and still take the body type's thumbnails.
        const char* big = row.bigPrefix ? row.bigPrefix : (type ? type->bigPrefix : "");
        const char* small = row.smallPrefix ? row.smallPrefix : (type ? type->smallPrefix : "");
        categoryArray->addObject(createSubPartArrayWithPrefixAndCount(big, small, row.count, partType++));
    }
}

DecoratePartsDO* DressUpScene::partAt(CategoryArray* categories, int category, int index)
{
    // Negative numbers are turned away before the casts below, where -1 would become a huge
    // size_t.
    if (!categories || category < 0 || index < 0) return nullptr;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? parts->objectAtIndex(static_cast<std::size_t>(index)) : nullptr;
}

int DressUpScene::partCount(CategoryArray* categories, int category)
{
    if (!categories || category < 0) return 0;
    PartArray* parts = categories->objectAtIndex(static_cast<std::size_t>(category));
    return parts ? static_cast<int>(parts->count()) : 0;
}

engine::MenuItemImage* DressUpScene::getCategoryItem(int position) const
{
    // Positions count buttons, not categories. With three buttons made, 3 to 5 give null from the
    // unfilled places and 6 is out of range.
    if (position < 0 || position >= static_cast<int>(categoryItems.size())) return nullptr;
    return categoryItems[static_cast<std::size_t>(position)];
}

PopupSprite* DressUpScene::getDockedPopup() const
{
    // Looked up by tag at each call instead of being kept in a field, so no stale pointer remains
    // after dockPopup() has replaced the pop-up.
    return uiLayer ? dynamic_cast<PopupSprite*>(uiLayer->getChildByTag(kDockedPopupTag)) : nullptr;
}

int DressUpScene::totalNumberOfMenuItems(PopupSprite*)
{
    // Reads the current category at each call, so the same docked pop-up gives another count once
    // categoryIndex has changed.
    return partCount(categoryArray.get(), categoryIndex);
}

int DressUpScene::numbersOfMenuItemsInOnePage(PopupSprite*)
{
    return kItemsPerPage;
}

std::string DressUpScene::imageNameOfItemAtIndex(PopupSprite*, PopupSpriteImageType, int index)
{
    DecoratePartsDO* part = partAt(categoryArray.get(), categoryIndex, index);
    // An index without a record gives an empty name, not an error.
    return part ? part->getSmallImageName() : std::string();
}

void DressUpScene::imageItemWillBeDisplayedAtIndex(PopupSprite*, engine::MenuItemImage*, int, int) {}

void DressUpScene::didSelectOperationItem(PopupSprite*, PopupSpriteOperationItemType) {}

void DressUpScene::didSelectMenuItemAtIndex(PopupSprite*, int index)
{
    playEffect("sub_button.wav");
    // Stored before the record is looked up, so the index is kept even when no part is found and
    // nothing else changes.
    MaterialObj::getInstance()->setEnterIndex(index);
    DecoratePartsDO* part = partAt(categoryArray.get(), categoryIndex, index);
    if (!part) return;
    // A copy, so the name stays valid even if a reaction replaces the category array and with it
    // the record.
    const std::string big = part->getBigImageName();
    // The index is in range here: partAt() found a record, and createDecoratesPartsArray() makes
    // one list per design category.
    switch (const PartSlot slot = design.categories[static_cast<std::size_t>(categoryIndex)].slot) {
    case PartSlot::BodyAndHead:
        chooseBodyAndHead(big, index);
        break;
    case PartSlot::Eyes:
        PartSprite::showPicture(eyeSprite, big);
        MaterialObj::getInstance()->setEye(big);
        break;
    case PartSlot::Coat:
    case PartSlot::Headwear:
    case PartSlot::Accessories:
        chooseOptionalPart(slot, big);
        break;
    case PartSlot::Entertainment:
        // The base class does nothing for this slot; a scene that has such items overrides the
        // call and gets both the picture and the 0-based index.
        chooseEntertainment(big, index);
        break;
    case PartSlot::Background:
        chooseBackground(big);
        break;
    case PartSlot::None:
        break;
    }
}

void DressUpScene::chooseBodyAndHead(const std::string& big, int index)
{
    auto* record = MaterialObj::getInstance();
    PartSprite::showPicture(bodySprite, big);
    record->setAnim(big);
    // The head comes from the body type's prefix and the same number as the body: index 2 gives
    // the head prefix followed by 3.png.
    const std::string head = std::string(bodyType().headPrefix) + QKUtilities::convertIntToString(index + 1) + ".png";
    PartSprite::showPicture(headSprite, head);
    record->setHead(head);
}

void DressUpScene::chooseOptionalPart(PartSlot slot, const std::string& big)
{
    // The table sits inside a member function because the sprite fields it points to are
    // protected. A further optional part needs a row here and a case in
    // didSelectMenuItemAtIndex().
    static constexpr OptionalSlot kOptional[] = {
        {PartSlot::Coat, &DressUpScene::coatSprite, &MaterialObj::setCoat, &design::AnimalParts::coat},
        {PartSlot::Headwear, &DressUpScene::headwearSprite, &MaterialObj::setHeadwear, &design::AnimalParts::headwear},
        {PartSlot::Accessories, &DressUpScene::accessoriesSprite, &MaterialObj::setAccessories,
         &design::AnimalParts::accessories},
    };
    for (const OptionalSlot& row : kOptional) {
        if (row.slot != slot) continue;
        // The sprite field is null until the first choice for its slot; the placement comes from
        // this scene's animal, so the design must have one.
        PartSprite::choose(this->*row.sprite, bodySprite, big, design.animal->*row.place);
        (MaterialObj::getInstance()->*row.record)(big);
    }
}

void DressUpScene::chooseBackground(const std::string& big)
{
    if (bgLayer) bgLayer->setBackground(engine::TextureCache::shared()->addImage(big));
    // Must come before decodePicturesAhead(): when the display scene is next, picturesOf() takes
    // the background's name from the record and would otherwise list the previous one.
    MaterialObj::getInstance()->setBackground(big);
    // The display scene shows the background chosen last.
    decodePicturesAhead();
}

void DressUpScene::menuCallBack(engine::Object* sender)
{
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    playEffect("main_button.wav");
    // Undoes the tag set in addCategoryButtons(): base + 2 becomes category 2. It is set before
    // the menu is shown, because the pop-up's questions are answered from this field.
    categoryIndex = item->getTag() - design.categoryTagBase;
    showDecoratePartsMenu();
}

void DressUpScene::showDecoratePartsMenu()
{
    // The returned pop-up is not kept, as its pop layer owns it. It asks this scene for its items
    // through the delegate calls above.
    if (design.popup == design::PopupKind::Modal) showPopUpLayer(this, uiLayer.get(), design.frame);
}

void DressUpScene::doneCallBack(engine::Object*)
{
    playEffect("main_button.wav");
    // The next scene is built at the tap, not ahead of time, so it can start from the choices
    // recorded up to now.
    slideTo(nextScene());
}

void DressUpScene::dockPopup(engine::Vec2 position)
{
    // The old pop-up goes first, so that two children never share the tag getDockedPopup()
    // searches for. If the new frame then fails to load, the layer is left without a docked
    // pop-up.
    uiLayer->removeChildByTag(kDockedPopupTag, true);
    auto* popup = PopupSprite::spriteWithFile(design.frame);
    if (!popup) return;
    popup->setDelegate(this);
    popup->setLook(popupLook);
    popup->setPosition(position);
    uiLayer->addChild(popup, 1, kDockedPopupTag);
}

void DressUpScene::slideTo(engine::Scene* next)
{
    SceneComposer::slideTo(next);
}

void DressUpScene::playEffect(const char* file)
{
    engine::AudioPlayer::shared()->playEffect(file);
}
