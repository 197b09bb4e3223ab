// The game in an SDL window, driven by real time and a person's input.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

namespace engine {
class RenderDevice;
}

namespace desktop {

class Session;

// A window of the chosen size with an accelerated renderer where there is
// one. The mouse and touch fingers become touches; Escape and the Android
// back key are the back key, F1 and the menu key the menu key; minimising
// or hiding the window sends the game to the background. The host's exit
// question is a yes/no message box; Yes, or closing the window, ends the
// run. Frames step by real time, at most one each animation interval; a
// frame redraws only what changed and is presented only when something
// did, and between frames the loop sleeps until the next one or an event.
class WindowLoop {
public:
    explicit WindowLoop(Session& session);
    ~WindowLoop();

    // Opens the window and its renderer and calls the start-up entry.
    bool open(std::string& error);
    // Runs until the person quits; returns the exit code.
    int run();
    // Ends the game and closes the window.
    void close();

private:
    // Handles one event; false when it ends the run.
    bool handle(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    // The render device or its targets were lost: the reload path.
    void recreateSurface(bool deviceLost);
    // Sleeps up to `seconds` or until an event comes, and handles it;
    // false when it ends the run.
    bool waitForEvent(double seconds);
    // Asks the exit question; true when the answer is Yes.
    bool confirmExit();
    // The small touch id of an SDL finger, given out on first sight.
    int fingerId(SDL_FingerID finger);
    void logTouch(const char* phase, int id, float x, float y) const;

    Session& m_session;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<engine::RenderDevice> m_device;
    std::map<SDL_FingerID, int> m_fingers;
    bool m_mouseDown = false;
    int m_width = 0;
    int m_height = 0;
};

} // namespace desktop
