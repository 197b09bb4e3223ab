/*
 * Turns a delegate's list into pages of buttons, and taps back into list indexes. Entering the
 * stage builds the fixed buttons and calls reloadData, which asks the delegate for counts and
 * pictures, makes the current page's buttons and has layOutRows place them. The arrows change
 * currentPage and reload, while an item tap combines that page with the button's tag. reloadData
 * calls the delegate directly, so it must be set before the pop-up enters the stage.
 */
#include "dressup/PopupSprite.h"

#include "design/CatDesign.h"
#include "engine/scene/Action.h"
#include "engine/services/Audio.h"

#include <iterator>

using engine::Menu;
using engine::MenuItemImage;
using engine::Vec2;

namespace {

constexpr float kInitialArrowGap = 150;
constexpr float kRowPadding = 10;
constexpr int kMenuZOrder = 20;

} // namespace

PopupSprite* PopupSprite::spriteWithFile(const std::string& file)
{
    return engine::createAutoreleased<PopupSprite>(&PopupSprite::initWithFile, file);
}

bool PopupSprite::initWithFile(const std::string& file)
{
    if (!Sprite::initWithFile(file)) return false;
    pageCount = 0;
    currentPage = 0;
    itemArray = engine::makeRef<engine::Array<MenuItemImage>>();
    rowMenuArray = engine::makeRef<engine::Array<Menu>>();
    return true;
}

void PopupSprite::onEnter()
{
    Sprite::onEnter();
    // Entering the stage again (a moved pop-up) must not stack a second set.
    if (!operationMenu) buildFixedButtons();
    // The page number survives leaving the stage, so a moved pop-up comes back on the page it
    // showed.
    reloadData();
}

void PopupSprite::onExit()
{
    Sprite::onExit();
}

const design::PopupLook& PopupSprite::getLook() const
{
    return look ? *look : design::kCat.popup;
}

void PopupSprite::buildFixedButtons()
{
    const design::PopupLook& fixed = getLook();
    const engine::Size size = getContentSize();

    leftItem = MenuItemImage::create(fixed.leftNormal, fixed.leftSelected, engine::bind<&PopupSprite::clickLeft>(this));
    rightItem = MenuItemImage::create(fixed.rightNormal, fixed.rightSelected, engine::bind<&PopupSprite::clickRight>(this));
    operationMenu = Menu::create({leftItem, rightItem});
    operationMenu->alignItemsHorizontallyWithPadding(kInitialArrowGap);
    operationMenu->setPosition(size.width / 2, fixed.arrowsY);
    if (fixed.arrowGap != kInitialArrowGap) operationMenu->alignItemsHorizontallyWithPadding(fixed.arrowGap);

    if (fixed.closeNormal) {
        auto* close = MenuItemImage::create(fixed.closeNormal, fixed.closeSelected,
                                            engine::bind<&PopupSprite::clickClose>(this));
        const float closeHeight = close->getContentSize().height;
        closeMenu = Menu::create({close});
        closeMenu->setPosition(size.width - 40, size.height - closeHeight / 4 - 20);
        addChild(closeMenu, kMenuZOrder);
    }
    addChild(operationMenu, kMenuZOrder);
}

void PopupSprite::reloadData()
{
    // The rows are also children of the pop-up, so emptying the arrays alone would leave the old
    // buttons on screen.
    for (const engine::Ref<Menu>& row : *rowMenuArray) row->removeFromParentAndCleanup(true);
    rowMenuArray->removeAllObjects();
    itemArray->removeAllObjects();

    // With 14 items and 6 per page, 14 / 6 + 1 gives 3 pages, and the last one (page 2) holds the
    // remaining 14 % 6 = 2 items.
    const int perPage = delegate->numbersOfMenuItemsInOnePage(this);
    itemCountInPage = perPage;
    const int total = delegate->totalNumberOfMenuItems(this);

    if (total <= 0 || perPage <= 0) {
        // Nothing to page through: an empty page, no arrow.
        pageCount = 0;
        itemCountInPage = 0;
    } else if (total % perPage == 0) {
        pageCount = total / perPage;
    } else {
        pageCount = total / perPage + 1;
        if (currentPage == pageCount - 1) itemCountInPage = total % perPage;
    }

    for (int position = 0; position < itemCountInPage; ++position) {
        // Multiplies by the full page size, not itemCountInPage, because a short last page still
        // follows full ones: with 6 per page, page 2 starts at item 12.
        const int index = currentPage * perPage + position;
        const std::string normal = delegate->imageNameOfItemAtIndex(this, PopupSpriteImageNormal, index);
        const std::string pressed = delegate->imageNameOfItemAtIndex(this, PopupSpriteImageSelected, index);
        auto* button = MenuItemImage::create(normal, pressed, engine::bind<&PopupSprite::clickCupMenuItem>(this));
        button->setTag(kItemTagBase + position);
        itemArray->addObject(button);
        delegate->imageItemWillBeDisplayedAtIndex(this, button, index, position);
    }

    const engine::Size size = getContentSize();
    layOutRows(size.width, size.height);

    // Both items are null when reloadData runs before the first entry. The pageCount test covers
    // an empty list, where currentPage 0 differs from pageCount - 1 = -1 and would show the right
    // arrow.
    if (leftItem && rightItem) {
        leftItem->setVisible(pageCount > 0 && currentPage != 0);
        rightItem->setVisible(pageCount > 0 && currentPage != pageCount - 1);
    }
}

void PopupSprite::layOutRows(float width, float height)
{
    const int rows = (itemCountInPage + 1) / 2;
    // Three rows are 280 / 4 = 70 apart, at +70, 0 and -70 from the middle. A single row would get
    // 140 and sit in the middle; 93 puts it at +47, where the first of two rows goes.
    const float spacing = rows == 1 ? 93.0f : static_cast<float>(280 / (rows + 1));
    const float top = height / 2 + 140 - spacing;

    for (int row = 0; row < rows; ++row) {
        const int first = 2 * row;
        Menu* menu = first + 1 < itemCountInPage
                         ? Menu::create({itemArray->objectAtIndex(first), itemArray->objectAtIndex(first + 1)})
                         : Menu::create({itemArray->objectAtIndex(first)});
        menu->setPosition(width / 2, top - static_cast<float>(row) * spacing);
        menu->alignItemsHorizontallyWithPadding(kRowPadding);
        addChild(menu, 0);
        rowMenuArray->addObject(menu);
    }
}

void PopupSprite::clickCupMenuItem(engine::Object* sender)
{
    engine::Ref<PopupSprite> keep(this);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    closeCupMenu();
    // On page 1 with 6 per page, tag 103 gives 6 + 103 - 100 = 9.
    const int index = currentPage * delegate->numbersOfMenuItemsInOnePage(this) + tag - kItemTagBase;
    delegate->didSelectMenuItemAtIndex(this, index);
}

void PopupSprite::clickLeft(engine::Object*)
{
    engine::Ref<PopupSprite> keep(this);
    engine::AudioPlayer::shared()->playEffect("sub_button.wav");
    // Relies on reloadData having hidden this arrow on page 0; the number is not limited here.
    currentPage -= 1;
    reloadData();
    delegate->didSelectOperationItem(this, PopupSpriteOperationItemLeft);
}

void PopupSprite::clickRight(engine::Object*)
{
    engine::Ref<PopupSprite> keep(this);
    engine::AudioPlayer::shared()->playEffect("sub_button.wav");
    currentPage += 1;
    reloadData();
    delegate->didSelectOperationItem(this, PopupSpriteOperationItemRight);
}

void PopupSprite::clickClose(engine::Object*)
{
    engine::Ref<PopupSprite> keep(this);
    engine::AudioPlayer::shared()->playEffect("sub_button.wav");
    closeCupMenu();
    delegate->didSelectOperationItem(this, PopupSpriteOperationItemClose);
}

void PopupSprite::closeCupMenu()
{
    if (!getLook().closesOnChoice) return;
    engine::Node* host = getParent();
    // The parent goes, not just the pop-up, so whatever else it holds leaves the screen too. A
    // parent that is already detached is left alone, so a second call does nothing.
    if (host && host->getParent()) host->removeFromParentAndCleanup(true);
}
