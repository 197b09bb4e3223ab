// Targeted touch dispatch with priorities and swallowing.
#pragma once

#include "engine/core/Object.h"
#include "engine/input/Touch.h"

#include <cstddef>
#include <memory>

namespace engine {

class Layer;

// Priority of menus: asked before ordinary layers.
constexpr int kMenuHandlerPriority = -128;

// Delivers each touch to targeted handlers (layers). On touch-began the
// handlers are asked in priority order (lower number first; among equal
// priorities the one registered last is asked first). A handler that claims
// the touch gets its moves, end or cancel; with `swallows`, no other handler
// sees that touch at all. Handlers may be added or removed from inside a
// call-back: changes take effect after the current event; a handler removed
// before its turn is not asked. Each handler is retained while registered.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(Layer* handler, int priority, bool swallows);
    void removeDelegate(Layer* handler);
    void removeAllDelegates();
    std::size_t delegateCount() const;

    // Events, in view coordinates (window pixels, origin top left).
    void touchBegan(int id, Vec2 viewPoint);
    void touchMoved(int id, Vec2 viewPoint);
    void touchEnded(int id, Vec2 viewPoint);
    void touchCancelled(int id, Vec2 viewPoint);
    // Cancels every touch in progress (e.g. when input is blocked).
    void cancelAll();
    // The handler that would keep a touch beginning at `scenePoint` (window
    // points, origin bottom left) to itself: the first swallowing one, in
    // asking order, whose wouldClaimTouchAt says yes; null when none would.
    // Asks only; nothing is delivered.
    Layer* swallowerAt(Vec2 scenePoint) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace engine
