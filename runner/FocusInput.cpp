/*
 * Turns keys and actions into steps of the focus ring or into touches sent to the view. Keys are
 * first mapped to actions, so a keyboard and any other source of actions share one path through
 * act(). A press spans two calls: pressDown() stores the point and sends the touch, and pressUp()
 * or cancelPress() ends it at that same point. Both ends, like the scan timer, depend on
 * m_pressing.
 */
#include "runner/FocusInput.h"

#include "runner/Trace.h"
#include "engine/render/View.h"

#include <vector>

namespace runner {

namespace {

using Step = engine::FocusRing::Step;

// The tags of `node` and its tagged ancestors, outermost first: a path a
// script can tap.
std::vector<int> tagPath(const engine::Node* node)
{
    std::vector<int> tags;
    // Walks from the node up to the root, so each tag goes in at the front to leave the outermost
    // first.
    for (; node; node = node->getParent())
        if (node->getTag() != engine::Node::kNoTag) tags.insert(tags.begin(), node->getTag());
    return tags;
}

} // namespace

void FocusInput::act(Action action)
{
    switch (action) {
    case Action::Next: move(Step::Next); break;
    case Action::Previous: move(Step::Previous); break;
    case Action::Up: move(Step::Up); break;
    case Action::Down: move(Step::Down); break;
    case Action::PressDown: pressDown(); break;
    case Action::PressUp: pressUp(); break;
    case Action::Back: engine::View::shared()->handleKey(engine::Key::Back); break;
    }
}

bool FocusInput::handleKey(const SDL_KeyboardEvent& key)
{
    if ((key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0)
        return false;
    const bool down = key.type == SDL_KEYDOWN;
    switch (key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        // A held key repeats its key-down event; only the first may press, while the arrows and
        // Tab do move on with each repeat.
        if (!key.repeat)
            act(down ? Action::PressDown : Action::PressUp);
        return true;
    case SDLK_TAB:
        if (down)
            act((key.keysym.mod & KMOD_SHIFT) != 0 ? Action::Previous : Action::Next);
        return true;
    case SDLK_RIGHT: if (down) act(Action::Next); return true;
    case SDLK_LEFT: if (down) act(Action::Previous); return true;
    case SDLK_UP: if (down) act(Action::Up); return true;
    case SDLK_DOWN: if (down) act(Action::Down); return true;
    default: return false;
    }
}

void FocusInput::advance(double seconds)
{
    // Done before the scan test, so the focus is traced again even with scanning off or a press
    // under way.
    if (m_ring.isShown())
        traceFocus();
    if (m_scanInterval <= 0 || m_pressing)
        return;
    m_scanClock += seconds;
    // The small margin absorbs rounding: ten frames of 0.1 s add up to just under 1.0 and must
    // still complete a 1 s interval.
    if (m_scanClock + 1e-9 < m_scanInterval)
        return;
    // Starts from zero instead of carrying the excess over, so a long frame moves the ring one
    // step, not several.
    m_scanClock = 0;
    move(Step::Next);
}

void FocusInput::move(Step step)
{
    m_ring.step(step);
    traceFocus();
}

void FocusInput::pressDown()
{
    m_scanClock = 0;
    if (m_pressing)
        return;
    if (!m_ring.isShown()) {
        m_ring.show();
        traceFocus();
        return;
    }
    // Fills m_pressPoint, which the release reuses even if the ring's button has moved in the
    // meantime.
    if (!m_ring.focusedCentre(m_pressPoint))
        return;
    m_pressing = true;
    engine::View::shared()->handleTouchBegan(kPressTouch, m_pressPoint.x, m_pressPoint.y);
}

void FocusInput::pressUp()
{
    if (!m_pressing)
        return;
    m_pressing = false;
    m_scanClock = 0;
    engine::View::shared()->handleTouchEnded(kPressTouch, m_pressPoint.x, m_pressPoint.y);
}

void FocusInput::pointerUsed()
{
    m_ring.hide();
    m_traced = engine::WeakRef<engine::MenuItem>();
    m_tracedNone = false;
}

void FocusInput::cancelPress()
{
    if (!m_pressing)
        return;
    m_pressing = false;
    engine::View::shared()->handleTouchCancelled(kPressTouch, m_pressPoint.x, m_pressPoint.y);
}

bool FocusInput::ringBox(engine::Rect& box)
{
    return m_ring.isShown() && m_ring.focusedBox(box);
}

void FocusInput::traceFocus()
{
    engine::MenuItem* item = m_ring.focused();
    // m_traced is empty both before the first trace and after a line saying no button has focus;
    // m_tracedNone tells the two apart.
    if (!m_trace || (item ? item == m_traced.get() : m_tracedNone))
        return;
    m_traced = item;
    m_tracedNone = item == nullptr;
    engine::Rect box;
    if (!item || !m_ring.focusedBox(box)) {
        m_trace->focus({}, nullptr);
        return;
    }
    m_trace->focus(tagPath(item), &box);
}

} // namespace runner
