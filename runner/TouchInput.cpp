/*
 * Turns SDL mouse and finger events into touches with small ids and passes them to a sink, by
 * default the shared view. handle() sorts each event to the mouse or the finger path, which work
 * out the id and position and call send(). m_mouseDown and m_fingers remember which touches are
 * down, so a move or an end goes out only for a touch that began. setPicture() has to come before
 * finger events, because their fractions are multiplied by a size that starts at 0.
 */
#include "runner/TouchInput.h"

#include "engine/render/View.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace runner {

namespace {

const char* phaseName(TouchInput::Phase phase)
{
    switch (phase) {
    case TouchInput::Phase::Began:
        return "began";
    case TouchInput::Phase::Moved:
        return "moved";
    case TouchInput::Phase::Ended:
        return "ended";
    case TouchInput::Phase::Cancelled:
        return "cancelled";
    }
    return "?";
}

// The default sink. It asks for the shared view at each touch and keeps no pointer to it.
void toView(TouchInput::Phase phase, int id, float x, float y)
{
    engine::View& view = *engine::View::shared();
    switch (phase) {
    case TouchInput::Phase::Began:
        view.handleTouchBegan(id, x, y);
        break;
    case TouchInput::Phase::Moved:
        view.handleTouchMoved(id, x, y);
        break;
    case TouchInput::Phase::Ended:
        view.handleTouchEnded(id, x, y);
        break;
    case TouchInput::Phase::Cancelled:
        view.handleTouchCancelled(id, x, y);
        break;
    }
}

} // namespace

TouchInput::TouchInput() : m_sink(toView) {}

TouchInput::TouchInput(Sink sink) : m_sink(std::move(sink)) {}

void TouchInput::setPicture(int width, int height)
{
    m_width = width;
    m_height = height;
}

// True tells only that the event was of a mouse or finger type. It may still have produced no
// touch, as with a right click.
bool TouchInput::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        return true;
    default:
        return false;
    }
}

void TouchInput::cancelAll()
{
    if (m_mouseDown)
        m_sink(Phase::Cancelled, kMouseTouch, 0, 0);
    for (const auto& [finger, id] : m_fingers)
        m_sink(Phase::Cancelled, id, 0, 0);
    m_mouseDown = false;
    // With the map empty, the next finger starts again at id 1. A late motion or lift of a
    // cancelled finger finds no entry and is dropped.
    m_fingers.clear();
}

void TouchInput::send(Phase phase, int id, float x, float y) const
{
    if (m_logged)
        std::fprintf(stderr, "dressup: input: touch %s %d %g %g\n", phaseName(phase), id, x, y);
    m_sink(phase, id, x, y);
}

int TouchInput::fingerId(SDL_FingerID finger)
{
    auto found = m_fingers.find(finger);
    if (found != m_fingers.end())
        return found->second;
    // Starts at 1 because 0 is the mouse. With fingers 1 and 2 down and 1 lifted, the next finger
    // gets 3: a freed lower id is not reused while a higher one is down.
    int id = 1;
    for (const auto& [sdlId, ours] : m_fingers)
        id = std::max(id, ours + 1);
    m_fingers[finger] = id;
    return id;
}

void TouchInput::handleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION) {
        // Movement without the button held is mere hovering, not a touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return;
        send(Phase::Moved, kMouseTouch, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    auto x = static_cast<float>(button.x);
    auto y = static_cast<float>(button.y);
    // The right and bottom edges are outside: at width 480, x 479 counts and 480 does not. Only
    // the press asks for this, so a drag may leave the picture and its release still ends the
    // touch.
    const bool onGame = !m_boundsChecked || (button.x >= 0 && button.y >= 0 && button.x < m_width && button.y < m_height);
    if (event.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown && onGame) {
        m_mouseDown = true;
        send(Phase::Began, kMouseTouch, x, y);
    } else if (event.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
        m_mouseDown = false;
        send(Phase::Ended, kMouseTouch, x, y);
    }
}

void TouchInput::handleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Finger positions are fractions of the window.
    float x = finger.x * static_cast<float>(m_width);
    float y = finger.y * static_cast<float>(m_height);
    if (event.type == SDL_FINGERDOWN) {
        send(Phase::Began, fingerId(finger.fingerId), x, y);
        return;
    }
    // Looks the finger up instead of calling fingerId(), which would give an unknown finger an id
    // and send a move or end without a beginning.
    auto found = m_fingers.find(finger.fingerId);
    if (found == m_fingers.end())
        return;
    const int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        send(Phase::Moved, id, x, y);
    } else {
        send(Phase::Ended, id, x, y);
        // The entry goes only on the lift, which frees the id for the reckoning in fingerId().
        m_fingers.erase(found);
    }
}

} // namespace runner
