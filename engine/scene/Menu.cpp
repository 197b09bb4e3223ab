/*
 * Builds menus, lays their items out and turns one tracked touch into pressed looks and a
 * call-back. touchBegan claims a touch that lands on an item and records its id; the later
 * handlers ignore other ids. Each move runs the hit test again and hands the pressed look over
 * through pressItem, and touchEnded activates the item only if the touch is still on it. The
 * selected item, its earlier look and the tracking state change together, so stopTracking resets
 * them as one.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchAreas.h"

#include <algorithm>
#include <cstdarg>
#include <vector>

namespace engine {

Menu* Menu::create()
{
    return create(std::initializer_list<MenuItem*>{});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    auto* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    // The menu was not autoreleased yet, so a failed init must delete it here; deleting null does
    // nothing.
    delete menu;
    return nullptr;
}

Menu* Menu::create(MenuItem* first, ...)
{
    Menu* menu = create(std::initializer_list<MenuItem*>{});
    if (!menu) return nullptr;
    va_list args;
    va_start(args, first);
    // A null first argument ends the loop before va_arg reads anything, which gives an empty menu.
    for (MenuItem* item = first; item; item = va_arg(args, MenuItem*)) menu->addChild(item);
    va_end(args);
    return menu;
}

Menu* Menu::createWithArray(Array<MenuItem>* items)
{
    Menu* menu = create(std::initializer_list<MenuItem*>{});
    if (menu && items)
        for (const auto& item : *items) menu->addChild(item.get());
    return menu;
}

bool Menu::initWithItems(std::initializer_list<MenuItem*> items)
{
    if (!Layer::init()) return false;
    const Size win = Director::instance()->getWinSize();
    // A layer's position names its bottom-left corner, so this puts the menu's origin at the
    // centre: in an 800 by 600 window an item at (0, 0) shows at (400, 300).
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

namespace {

std::vector<MenuItem*> itemsOf(const Menu& menu)
{
    std::vector<MenuItem*> items;
    for (const auto& child : menu.getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child.get())) items.push_back(item);
    return items;
}

float scaledWidth(const MenuItem* item)
{
    return item->getContentSize().width * item->getScaleX();
}

float scaledHeight(const MenuItem* item)
{
    return item->getContentSize().height * item->getScaleY();
}

} // namespace

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const auto items = itemsOf(*this);
    // Besides having nothing to place, an empty list would make the unsigned size() - 1 below wrap
    // round.
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (const MenuItem* item : items) total += scaledWidth(item);
    // x is the left edge of the next item. Widths 40 and 60 with padding 5 total 105, so x starts
    // at -52.5 and the centres land at -32.5 and 22.5. This relies on the centre anchor set by
    // MenuItem::init.
    float x = -total / 2;
    for (MenuItem* item : items) {
        const float w = scaledWidth(item);
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const auto items = itemsOf(*this);
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (const MenuItem* item : items) total += scaledHeight(item);
    // y is the top edge of the next item and moves down, so the first item is the highest. Heights
    // 20 and 30 with padding 5 give centres 17.5 and -12.5.
    float y = total / 2;
    for (MenuItem* item : items) {
        const float h = scaledHeight(item);
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::registerWithTouchDispatcher()
{
    Director::instance()->touchDispatcher().addTargetedDelegate(this, kMenuHandlerPriority, true);
}

MenuItem* Menu::itemAt(Vec2 location) const
{
    const Node* top = this;
    while (top->getParent()) top = top->getParent();
    const Size win = Director::instance()->getWinSize();
    const auto areas = TouchAreas::of(*top, Rect(0, 0, win.width, win.height));
    const auto items = itemsOf(*this);
    // The item drawn on top is hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        MenuItem* item = *it;
        if (!item->isVisible() || !item->isEnabled()) continue;
        const auto entry = std::find_if(areas.begin(), areas.end(),
                                        [item](const TouchAreas::Entry& e) { return e.item == item; });
        // An item with no entry in the list is tested against its drawn box instead.
        const Rect area = entry != areas.end() ? entry->area : TouchAreas::drawnBox(*item);
        if (area.containsPoint(location)) return item;
    }
    return nullptr;
}

void Menu::pressItem(MenuItem* item)
{
    releaseItem();
    m_selectedItem.reset(item);
    // Read before selected() sets the flag; afterwards it would be true for every item and
    // releaseItem would never clear the look.
    m_itemWasPressed = item && item->isSelected();
    if (item) item->selected();
}

void Menu::releaseItem()
{
    if (m_selectedItem && !m_itemWasPressed) m_selectedItem->unselected();
    m_selectedItem = Ref<MenuItem>();
    m_itemWasPressed = false;
}

void Menu::stopTracking()
{
    releaseItem();
    m_tracking = false;
    m_trackedTouch = -1;
}

bool Menu::wouldClaimTouchAt(Vec2 scenePoint) const
{
    return m_enabled && isVisibleOnStage() && itemAt(scenePoint);
}

bool Menu::touchBegan(Touch* touch)
{
    if (!m_enabled || !isVisibleOnStage()) return false;
    MenuItem* item = itemForTouch(touch);
    // Returning before any state changes means a second touch that misses every item leaves the
    // tracked one alone.
    if (!item) return false;
    // A touch still tracked here never ended (a platform can drop a
    // finger's end): it is let go, or the menu would refuse every tap.
    if (m_tracking) stopTracking();
    m_tracking = true;
    m_trackedTouch = touch->getId();
    pressItem(item);
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (!m_tracking || touch->getId() != m_trackedTouch) return;
    MenuItem* item = itemForTouch(touch);
    // Off every item this presses null, but tracking goes on, so sliding back onto an item presses
    // it again.
    if (item != m_selectedItem.get()) pressItem(item);
}

void Menu::touchEnded(Touch* touch)
{
    if (!m_tracking || touch->getId() != m_trackedTouch) return;
    // Menu and item stay alive through the call-back, which may remove both.
    Ref<Menu> self(this);
    Ref<MenuItem> item = m_selectedItem;
    if (!item || itemForTouch(touch) != item.get()) {
        stopTracking();
        return;
    }
    // Tracking is cleared before the call-back, so a menu removed by it finds nothing to stop in
    // onExit. Unlike stopTracking, a completed tap clears the pressed look even if code had set it
    // before the touch.
    m_selectedItem = Ref<MenuItem>();
    m_tracking = false;
    m_trackedTouch = -1;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled(Touch* touch)
{
    if (!m_tracking || touch->getId() != m_trackedTouch) return;
    stopTracking();
}

void Menu::onExit()
{
    // Otherwise the item would still look pressed when the menu enters again.
    if (m_tracking) stopTracking();
    Layer::onExit();
}

} // namespace engine
