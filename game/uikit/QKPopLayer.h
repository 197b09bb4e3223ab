// The modal, touch-swallowing overlay.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "uikit/PopLayerCloseDelegate.h"

#include <cstdarg>
#include <utility>

namespace QKUI {

// While shown and visible it takes every touch inside its touch frame (y is
// the top edge of a frame) unless it is inside the untouch frame; menus on it
// still work. Optionally dismisses itself on such a touch, calls a target
// when it enters and leaves the stage, and carries a background picture, a
// title bar with up to two close buttons, and an icon. The sprites are owned
// by the scene graph; the target is held weakly (not retained): once it is
// destroyed the enter and exit call-backs are no longer made.
class QKPopLayer : public engine::Layer, public PopLayerCloseDelegate {
public:
    ~QKPopLayer() override = default;

    // Two-phase factories: autoreleased, or null after a failed set-up.
    static QKPopLayer* create();
    static QKPopLayer* create(engine::Node* node);
    // `node`, then further nodes up to a null.
    static QKPopLayer* create(engine::Node* node, engine::Node* next, ...);
    // The dressed-up form; every file name may be null, and so may the scene.
    static QKPopLayer* create(const char* bgFile, engine::Node* scene, const char* titleBgFile,
                              const char* leftNormal, const char* leftSelected,
                              const char* rightNormal, const char* rightSelected,
                              const char* iconFile);

    // Set-up: touch-enabled, default frames, self-dismissing; then `node` and
    // the nodes of `list` (up to a null) as children. No node: no children.
    bool initWithChildren(engine::Node* node, va_list* list);
    const char* kindName() const override { return "Layer"; }

    // Plain accessors of the fields (frames by copy; y of a frame is its top edge).
    virtual engine::Sprite* getBackgroundSprite() const { return backgroundSprite; }
    virtual void setBackgroundSprite(engine::Sprite* sprite) { backgroundSprite = sprite; }
    virtual engine::Rect getTouchFrame() const { return touchFrame; }
    virtual void setTouchFrame(engine::Rect frame) { touchFrame = frame; }
    virtual engine::Rect getUnTouchFrame() const { return unTouchFrame; }
    virtual void setUnTouchFrame(engine::Rect frame) { unTouchFrame = frame; }
    virtual bool getIsSelfDismiss() const { return isSelfDismiss; }
    virtual void setIsSelfDismiss(bool value) { isSelfDismiss = value; }
    // Null once the target has been destroyed.
    virtual engine::Object* getTarget() const { return target.get(); }
    virtual void setTarget(engine::Object* value) { target = value; }
    // Call-backs bound to the target: engine::bind<&Target::method>(target).
    virtual engine::NodeCallback getOnExitSelector() const { return onExitSelector; }
    virtual void setOnExitSelector(engine::NodeCallback selector) { onExitSelector = std::move(selector); }
    virtual engine::NodeCallback getOnEnterSelector() const { return onEnterSelector; }
    virtual void setOnEnterSelector(engine::NodeCallback selector) { onEnterSelector = std::move(selector); }
    // Closes the layer; the argument is not used.
    void closeView(engine::Node* node) override;

    // Replaces the title bar (and its icon): a sprite of `file` hanging from
    // (0, 320). Null, with no title bar left, when `file` is null or its
    // picture cannot be loaded.
    engine::Sprite* setTitleBackground(const char* file);
    // An icon in the middle of the title bar; nothing without a title bar.
    // A null `file`, or a picture that cannot be loaded, removes the icon.
    void setIcon(const char* file);
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    engine::Sprite* getIconSprite() const { return iconSprite; }

    // Closes the layer: removes it from its parent with clean-up, and the
    // background sprite from wherever it lives.
    void removeFromParent() override;
    // Menu call-back of the title-bar buttons: closes the layer.
    void goBackCallBack(engine::Object* sender);

    // After the layer's own step, the enter (exit) selector, if it is set and
    // the target is set and alive.
    void onEnter() override;
    void onExit() override;
    // Targeted at priority -128, swallowing what it claims.
    void registerWithTouchDispatcher() override;
    // Claims touches inside the touch frame and outside the untouch frame
    // while it and its ancestors are visible; self-dismisses if asked to.
    bool touchBegan(engine::Touch* touch) override;
    bool wouldClaimTouchAt(engine::Vec2 scenePoint) const override;
    void touchMoved(engine::Touch* touch) override {}
    void touchEnded(engine::Touch* touch) override {}
    void touchCancelled(engine::Touch* touch) override {}

private:
    engine::Sprite* iconSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Rect touchFrame;
    engine::Rect unTouchFrame;
    bool isSelfDismiss = false;
    engine::WeakRef<engine::Object> target;
    engine::NodeCallback onExitSelector;
    engine::NodeCallback onEnterSelector;
};

} // namespace QKUI
