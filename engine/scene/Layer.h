// A window-sized node that can take touches and the device keys.
#pragma once

#include "engine/scene/Node.h"
#include "engine/input/Touch.h"

namespace engine {

// A layer: content size = the window size, positioned by its bottom-left
// corner whatever the anchor, scaling about its anchor (default (0.5, 0.5)).
// With anchor (0, 0) and scale s, a child at (x, y) shows at position + (x s, y s).
//
// Touch-enabled layers register for targeted touches while on the stage
// (registerWithTouchDispatcher, by default priority 0, not swallowing);
// key-enabled layers get keyBackClicked and keyMenuClicked.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* kindName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Called when the layer enters the stage with touches enabled.
    virtual void registerWithTouchDispatcher();

    // Targeted touch hooks. Return true from touchBegan to claim the touch.
    virtual bool touchBegan(Touch* touch) { return false; }
    virtual void touchMoved(Touch* touch) {}
    virtual void touchEnded(Touch* touch) {}
    virtual void touchCancelled(Touch* touch) {}
    // Whether touchBegan would claim a touch beginning at `scenePoint`
    // (window points, origin bottom left), asked without touching anything:
    // how a keyboard's focus finds what a tap there would reach. A layer
    // that claims touches answers the same as its touchBegan would.
    virtual bool wouldClaimTouchAt(Vec2 scenePoint) const { return false; }

    // Device keys (only while key-enabled and on the stage).
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    // A layer is as large as the window.
    void windowResized(Size window) override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_touchRegistered = false;
    bool m_keypadRegistered = false;
};

} // namespace engine
