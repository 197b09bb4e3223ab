/*
 * Runs an item's call-back and shows the picture that fits its state. The state flags live in
 * MenuItem; MenuItemSprite holds up to three child nodes and, after each change of flag or
 * picture, works out the current one and hides the others. MenuItemImage only makes those nodes
 * from files. The picture slots are plain pointers, and the item's child list is what keeps the
 * nodes alive.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

bool MenuItem::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback) return;
    // The call-back may remove this item (and its menu): both stay alive until it returns.
    Ref<MenuItem> self(this);
    // A copy runs because the call-back may set a new one on this item, which would destroy the
    // function while it is executing.
    Callback call = m_callback;
    call(this);
}

Rect MenuItem::rect() const
{
    return boundingBox();
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!MenuItem::init()) return false;
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

namespace {

// Swaps one of the item's pictures: the old one leaves, the new one is a
// child drawn from the item's bottom-left corner.
void swapImage(MenuItemSprite* item, Node*& slot, Node* image)
{
    if (slot == image) return;
    // The old picture is removed while the slot still points to it; removal drops the child list's
    // reference, so the slot must be overwritten straight after.
    if (slot) item->removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        item->addChild(image);
    }
}

} // namespace

void MenuItemSprite::setNormalImage(Node* image)
{
    swapImage(this, m_normal, image);
    // The normal picture alone sets the item's size, which the menu's layout uses. A null picture
    // leaves the earlier size in place.
    if (image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    swapImage(this, m_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    swapImage(this, m_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected()
{
    // The base call comes first because currentImage() reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

Node* MenuItemSprite::currentImage() const
{
    // Disabled wins over pressed: a disabled item without a disabled picture shows the normal one
    // even while selected. The result is null when the fallback is needed and there is no normal
    // picture.
    if (!isEnabled() && m_disabled) return m_disabled;
    if (isEnabled() && isSelected() && m_selectedImage) return m_selectedImage;
    return m_normal;
}

void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = currentImage();
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback)
{
    return createAutoreleased<MenuItemImage>(&MenuItemImage::initWithFiles, normal, selected, std::string(),
                                             std::move(callback));
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback callback)
{
    // An empty name means no picture for that state, and the slot stays null.
    Node* normalImage = normal.empty() ? nullptr : Sprite::create(normal);
    Node* selectedImage = selected.empty() ? nullptr : Sprite::create(selected);
    Node* disabledImage = disabled.empty() ? nullptr : Sprite::create(disabled);
    return initWithNodes(normalImage, selectedImage, disabledImage, std::move(callback));
}

std::string MenuItemImage::pictureFile() const
{
    // The cast gives null for a missing picture as well as for a node that is not a sprite, so
    // both return an empty name.
    auto* sprite = dynamic_cast<Sprite*>(currentImage());
    return sprite ? sprite->pictureFile() : std::string();
}

} // namespace engine
