// A layer of buttons.
#pragma once

#include "engine/core/Array.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

#include <initializer_list>

namespace engine {

// A menu: a touch layer at priority -128 that swallows the touches that
// begin on one of its visible, enabled items (while it and its ancestors are
// visible). The item under the touch shows its pressed look while the touch
// is down on it and goes back on release; the call-back runs when the touch
// ends on the item. An item that already showed its pressed look (set by
// code) keeps it when the touch slides off or is cancelled. One touch at a
// time: a new touch that begins on an item while an older one is still
// tracked (its end may have been lost) cancels the older one and is taken.
// A new menu sits at the window centre; its items are positioned about the
// menu's origin.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    // Null-terminated list.
    static Menu* create(MenuItem* first, ...);
    static Menu* createWithArray(Array<MenuItem>* items);
    bool initWithItems(std::initializer_list<MenuItem*> items);
    const char* kindName() const override { return "Menu"; }

    // Lays the items out in one row centred on the origin, `padding` points
    // between neighbours, widths taken as content width times x scale.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    bool wouldClaimTouchAt(Vec2 scenePoint) const override;
    // The visible, enabled item a touch at `scenePoint` lands on (the one
    // drawn on top), or null.
    MenuItem* itemAt(Vec2 scenePoint) const;

private:
    MenuItem* itemForTouch(Touch* touch) const { return itemAt(touch->getLocation()); }
    // Shows `item` (may be null) pressed under the touch, giving the one
    // before it back its own look.
    void pressItem(MenuItem* item);
    // Gives the item under the touch back the look it had before the touch.
    void releaseItem();
    // Stops tracking the touch, the item back to its own look.
    void stopTracking();
    Ref<MenuItem> m_selectedItem;
    bool m_itemWasPressed = false;
    bool m_tracking = false;
    int m_trackedTouch = -1;
    bool m_enabled = true;
};

} // namespace engine
