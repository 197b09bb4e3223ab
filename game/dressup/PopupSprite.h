// The paged item pop-up: a frame picture with one page of item buttons in
// rows of two, page arrows and (cat, bear) a close button.
#pragma once

#include "dressup/PopupSpriteDelegate.h"
#include "engine/Array.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <string>

// Owns no content: everything comes from the delegate (not owned; it must
// outlive the pop-up) and every tap is reported to it. Fixed buttons are
// built, and page 0 shown, when the pop-up enters the stage.
class PopupSprite : public engine::Sprite {
public:
    static PopupSprite* spriteWithFile(const std::string& file);
    ~PopupSprite() override;
    bool initWithFile(const std::string& file) override;
    const char* kindName() const override { return "Sprite"; }

    void onEnter() override;
    void onExit() override;

    void setDelegate(PopupSpriteDelegate* value) { delegate = value; }
    PopupSpriteDelegate* getDelegate() const { return delegate; }
    int getPageCount() const { return pageCount; }
    int getCurrentPage() const { return currentPage; }
    int getItemCountInPage() const { return itemCountInPage; }
    engine::MenuItemImage* getLeftItem() const { return leftItem; }
    engine::MenuItemImage* getRightItem() const { return rightItem; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    engine::Menu* getOperationMenu() const { return operationMenu; }
    engine::Array<engine::MenuItemImage>* getItemArray() const { return itemArray; }
    engine::Array<engine::Menu>* getRowMenuArray() const { return rowMenuArray; }

    // Rebuilds the page shown from the delegate.
    void reloadData();
    void clickCupMenuItem(engine::Object* sender);
    void clickLeft(engine::Object* sender = nullptr);
    void clickRight(engine::Object* sender = nullptr);
    void clickClose(engine::Object* sender = nullptr);
    // Removes the pop-up's host (its parent) for the cat and the bear.
    void closeCupMenu();

private:
    PopupSpriteDelegate* delegate = nullptr;
    int pageCount = 0;
    int currentPage = 0;
    int itemCountInPage = 0;
    engine::Menu* operationMenu = nullptr;
    engine::MenuItemImage* leftItem = nullptr;
    engine::MenuItemImage* rightItem = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Array<engine::MenuItemImage>* itemArray = nullptr;
    engine::Array<engine::Menu>* rowMenuArray = nullptr;
};
