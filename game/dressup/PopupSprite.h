// The paged item pop-up: a frame picture with one page of item buttons in
// rows of two, page arrows and (cat, bear) a close button.
#pragma once

#include "design/AnimalDesign.h"
#include "dressup/PopupSpriteDelegate.h"
#include "engine/core/Array.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <string>

// Owns no content: everything comes from the delegate (not owned; it must
// outlive the pop-up) and every tap is reported to it. Fixed buttons are
// built, and page 0 shown, when the pop-up enters the stage.
//
// Item buttons carry the tag 100 + their position on the page. The fixed
// buttons and whether a choice closes the pop-up follow the look its scene
// hands it (setLook, before it enters the stage; the animal's design table,
// which outlives every pop-up); without one it takes the cat's. A button call-back that closes
// the pop-up keeps it (and so its delegate pointer) alive until it returns.
class PopupSprite : public engine::Sprite {
public:
    // Tag of the first item button on a page.
    static constexpr int kItemTagBase = 100;

    // A pop-up showing the frame picture `file` (autoreleased), or null.
    static PopupSprite* spriteWithFile(const std::string& file);
    // Releases the item and row arrays.
    ~PopupSprite() override = default;
    bool initWithFile(const std::string& file) override;
    const char* kindName() const override { return "Sprite"; }

    // Builds the fixed buttons (once) and shows the current page.
    void onEnter() override;
    void onExit() override;

    void setDelegate(PopupSpriteDelegate* value) { delegate = value; }
    // The fixed buttons' pictures and places, and whether a choice closes the pop-up.
    void setLook(const design::PopupLook& value) { look = &value; }
    const design::PopupLook& getLook() const;
    PopupSpriteDelegate* getDelegate() const { return delegate; }
    int getPageCount() const { return pageCount; }
    int getCurrentPage() const { return currentPage; }
    int getItemCountInPage() const { return itemCountInPage; }
    engine::MenuItemImage* getLeftItem() const { return leftItem; }
    engine::MenuItemImage* getRightItem() const { return rightItem; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    engine::Menu* getOperationMenu() const { return operationMenu; }
    engine::Array<engine::MenuItemImage>* getItemArray() const { return itemArray.get(); }
    engine::Array<engine::Menu>* getRowMenuArray() const { return rowMenuArray.get(); }

    // Rebuilds the page shown from the delegate. A list of no items shows an
    // empty page with both arrows hidden.
    void reloadData();
    // An item button was tapped: closes (when the look says so), then reports its list index.
    void clickCupMenuItem(engine::Object* sender);
    // Previous page: sound, page, then the report.
    void clickLeft(engine::Object* sender = nullptr);
    // Next page: sound, page, then the report.
    void clickRight(engine::Object* sender = nullptr);
    // Close button: sound, close, then the report.
    void clickClose(engine::Object* sender = nullptr);
    // Removes the pop-up's host (its parent) when the look closes on a choice.
    void closeCupMenu();

private:
    void buildFixedButtons();
    void layOutRows(float width, float height);

    PopupSpriteDelegate* delegate = nullptr;
    const design::PopupLook* look = nullptr;
    int pageCount = 0;
    int currentPage = 0;
    int itemCountInPage = 0;
    engine::Menu* operationMenu = nullptr;
    engine::MenuItemImage* leftItem = nullptr;
    engine::MenuItemImage* rightItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Ref<engine::Array<engine::MenuItemImage>> itemArray;
    engine::Ref<engine::Array<engine::Menu>> rowMenuArray;
};
