// The data source and tap receiver of the item pop-up.
#pragma once

#include <string>

namespace engine { class MenuItemImage; }
class PopupSprite;

// Which picture of an item button is asked for.
enum PopupSpriteImageType { PopupSpriteImageNormal = 0, PopupSpriteImageSelected = 1 };

// The fixed buttons of the pop-up.
enum PopupSpriteOperationItemType {
    PopupSpriteOperationItemClose = 0,
    PopupSpriteOperationItemLeft = 1,
    PopupSpriteOperationItemRight = 2,
};

// Implemented by the scene that shows a pop-up; indexes are 0-based over the
// whole list. The pop-up does not own its delegate, which must outlive it.
class PopupSpriteDelegate {
public:
    // The number of items of the whole list.
    virtual int totalNumberOfMenuItems(PopupSprite* popup) = 0;
    // The number of item buttons on a full page.
    virtual int numbersOfMenuItemsInOnePage(PopupSprite* popup) = 0;
    // The picture file of item `index` in the given state.
    virtual std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) = 0;
    // The button of item `index` was just made as the `position`-th of its page.
    virtual void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index, int position) = 0;
    // The player chose item `index`.
    virtual void didSelectMenuItemAtIndex(PopupSprite* popup, int index) = 0;
    // The player tapped a fixed button.
    virtual void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) = 0;

protected:
    ~PopupSpriteDelegate() = default;
};
