// Play without a pointer: keys, one switch and game controllers move the
// focus ring and press the button in it, for every runner.
#pragma once

#include "engine/input/FocusRing.h"
#include "engine/scene/MenuItem.h"

#include <SDL.h>

namespace runner {

class Trace;

// Drives the engine's focus ring. A press is a touch at the focused
// button's centre through the view, as a tap is (pressed look, sound,
// call-back on release), with a touch id of its own; a press while the ring
// is hidden only shows it. With a scan interval the ring moves on by itself
// every so many seconds of the time given to advance(), and a press starts
// the interval again. A pointer hides the ring. Each new button the shown
// ring is on is traced (its tags and box), so a headless run shows where it is;
// the ring is never part of the scene, a picture or a dump.
class FocusInput {
public:
    enum class Action { Next, Previous, Up, Down, PressDown, PressUp, Back };

    // The touch id of presses (the mouse is 0, fingers count up from 1).
    static constexpr int kPressTouch = 1000;

    // `trace` (may be null) outlives the input.
    explicit FocusInput(Trace* trace = nullptr) : m_trace(trace) {}

    void act(Action action);
    // Tab (Shift+Tab back) and the arrows move, Return, keypad Enter and
    // Space press while down; true when the event was one of those keys
    // (without Alt, Ctrl or the system key: those stay the window's).
    bool handleKey(const SDL_KeyboardEvent& key);

    // Scanning: the ring moves on every `seconds` (0: off).
    void setScanInterval(double seconds) { m_scanInterval = seconds; m_scanClock = 0; }
    double scanInterval() const { return m_scanInterval; }
    // After each frame, with the time it took: the ring finds its button
    // again (the scene may have changed under it), and scanning moves it on.
    void advance(double seconds);

    // A mouse or finger went down: the ring goes until a key moves it again.
    void pointerUsed();
    // A press under way is let go without pressing (input was dropped).
    void cancelPress();
    // The ring's box in view pixels (origin top left); false while hidden
    // or when no button can be reached.
    bool ringBox(engine::Rect& box);

private:
    void move(engine::FocusRing::Step step);
    void pressDown();
    void pressUp();
    // Traces the ring's button when it is another than the one traced last.
    void traceFocus();

    engine::FocusRing m_ring;
    Trace* m_trace;
    engine::WeakRef<engine::MenuItem> m_traced;
    bool m_tracedNone = false; // the last line said no button has focus
    engine::Vec2 m_pressPoint;
    bool m_pressing = false;
    double m_scanInterval = 0;
    double m_scanClock = 0;
};

} // namespace runner
