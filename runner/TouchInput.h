// SDL's mouse and finger events turned into the view's touches, for every
// runner that reads SDL input.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

namespace runner {

// The mouse's left button is touch 0; each finger gets the smallest id above
// every finger still down (from 1) on its first sight and keeps it until it
// lifts. Mouse copies of touches are ignored (the fingers come themselves).
// Positions are in the game's pixels: mouse events are taken as they come,
// finger fractions are scaled by the picture's size. With the bounds check
// on, a mouse press outside the picture (on the bars of a letterboxed
// window) is no touch. Touches go to the shared view unless a sink is given.
class TouchInput {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // Receives each touch: its phase, id and position.
    using Sink = std::function<void(Phase phase, int id, float x, float y)>;

    // The mouse's touch id.
    static constexpr int kMouseTouch = 0;

    // Touches go to engine::View::shared().
    TouchInput();
    // Touches go to `sink` (tests).
    explicit TouchInput(Sink sink);

    // The game's picture, in the pixels of mouse events.
    void setPicture(int width, int height);
    // A mouse press outside the picture is dropped when `checked`.
    void setBoundsChecked(bool checked) { m_boundsChecked = checked; }
    // Writes every touch except cancels to stderr ("dressup: input: touch ...").
    void setLogged(bool logged) { m_logged = logged; }

    // Handles a mouse or finger event; false for any other event.
    bool handle(const SDL_Event& event);
    // Cancels every touch that is down (at 0, 0), without logging, and forgets it.
    void cancelAll();

private:
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    // The small touch id of an SDL finger, given out on first sight.
    int fingerId(SDL_FingerID finger);
    void send(Phase phase, int id, float x, float y) const;

    Sink m_sink;
    std::map<SDL_FingerID, int> m_fingers;
    int m_width = 0;
    int m_height = 0;
    bool m_mouseDown = false;
    bool m_boundsChecked = false;
    bool m_logged = false;
};

} // namespace runner
