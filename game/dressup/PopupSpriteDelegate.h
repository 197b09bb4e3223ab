// The data source and tap receiver of the item pop-up.
#pragma once

#include <string>

namespace engine { class MenuItemImage; }
class PopupSprite;

enum PopupSpriteImageType { PopupSpriteImageNormal = 0, PopupSpriteImageSelected = 1 };

enum PopupSpriteOperationItemType {
    PopupSpriteOperationItemClose = 0,
    PopupSpriteOperationItemLeft = 1,
    PopupSpriteOperationItemRight = 2,
};

class PopupSpriteDelegate {
public:
    virtual int totalNumberOfMenuItems(PopupSprite* popup) = 0;
    virtual int numbersOfMenuItemsInOnePage(PopupSprite* popup) = 0;
    virtual std::string imageNameOfItemAtIndex(PopupSprite* popup, PopupSpriteImageType type, int index) = 0;
    virtual void imageItemWillBeDisplayedAtIndex(PopupSprite* popup, engine::MenuItemImage* button, int index, int position) = 0;
    virtual void didSelectMenuItemAtIndex(PopupSprite* popup, int index) = 0;
    virtual void didSelectOperationItem(PopupSprite* popup, PopupSpriteOperationItemType operation) = 0;

protected:
    ~PopupSpriteDelegate() = default;
};
