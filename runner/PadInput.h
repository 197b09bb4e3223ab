// Game controllers through SDL's game controller API, for every runner
// that reads SDL input.
#pragma once

#include "runner/FocusInput.h"

#include <SDL.h>

#include <functional>
#include <map>

namespace runner {

// Opens each controller as it is plugged in (SDL_CONTROLLERDEVICEADDED,
// which SDL also sends for those present at the start) and closes it when
// it goes, and turns its input into focus actions: the D-pad and the left
// stick move (left and right back and on in reading order, up and down by
// rows), A presses while held, B is the back key. A stick tilted past half
// way moves once, and again only after it came back near the middle.
class PadInput {
public:
    // Receives each action.
    using Sink = std::function<void(FocusInput::Action action)>;

    explicit PadInput(Sink sink) : m_sink(std::move(sink)) {}
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;
    // Closes every controller still open.
    ~PadInput();

    // Handles a controller event; false for any other event.
    bool handle(const SDL_Event& event);
    // Opens every controller attached now that is not open yet (after input
    // was flushed, its plug-in events with it).
    void openAttached();
    // True while a controller is open (its input is read only while SDL is
    // pumped, so a loop that sleeps when idle must not while one is there).
    bool hasOpen() const { return !m_open.empty(); }

private:
    struct Stick {
        int x = 0; // -1, 0, 1: the side the stick is held to
        int y = 0;
    };
    void open(int deviceIndex);
    void button(const SDL_ControllerButtonEvent& event);
    void axis(const SDL_ControllerAxisEvent& event);

    Sink m_sink;
    std::map<SDL_JoystickID, SDL_GameController*> m_open;
    std::map<SDL_JoystickID, Stick> m_sticks;
};

} // namespace runner
