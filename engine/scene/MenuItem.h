// Menu items: buttons of a menu.
#pragma once

#include "engine/scene/Node.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

class Sprite;

// A button. A menu calls selected() while a touch is down on it,
// unselected() when the touch leaves or ends, and activate() when it ends
// on the item. Code may set and clear the pressed look too. Hidden or
// disabled items take no taps. The call-back gets the item as sender; the
// menu keeps item and menu alive until the call-back returns.
class MenuItem : public Node {
public:
    bool init() override;
    const char* kindName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Calls the call-back (if enabled).
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The item's content box in its parent's coordinates.
    Rect rect() const;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

// An item showing one of three nodes: normal, selected (pressed), disabled.
class MenuItemSprite : public MenuItem {
public:
    bool initWithNodes(Node* normal, Node* selected, Node* disabled, Callback callback);
    const char* kindName() const override { return "MenuItemSprite"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The image shown now.
    Node* currentImage() const;

private:
    void updateImagesVisibility();
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// An item made from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // `callback`: what a tap calls, usually engine::bind<&Layer::method>(layer).
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = {});
    bool initWithFiles(const std::string& normal, const std::string& selected,
                       const std::string& disabled, Callback callback);
    const char* kindName() const override { return "MenuItemImage"; }
    // The file of the picture shown now.
    std::string pictureFile() const;
};

} // namespace engine
