// The game on the page's canvas: the renderer, the frame loop on the
// browser's animation frame, and the input.
#pragma once

#include "runner/FocusOverlay.h"
#include "runner/PadInput.h"
#include "runner/TouchInput.h"
#include "web/CanvasPresenter.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {
class RenderDevice;
}

namespace web {

class WebSession;

// Draws with SDL's GLES2 renderer (WebGL), or where WebGL is missing or
// `software` is asked for with the engine's software device on a picture
// of its own, whose changed rectangles go onto the canvas's 2D context. In real time one frame runs
// per animation frame of the browser, never faster than the director's
// animation interval; a frame in which nothing changed is not drawn, and
// while the game is idle the loop asks for no frames at all until wake();
// in QA mode (`?qa`) the game only moves when a script
// command steps it, as the headless runner does, and the canvas shows the
// frame after each command. The mouse is touch 0 and fingers count up from
// 1; Escape (or the browser's back key) is the back key. Tab, the arrows,
// Enter and Space, and gamepads (the browser's Gamepad API through SDL's
// game controllers) move and press the focus ring, drawn over the frame;
// while a gamepad is connected or the ring scans, the loop does not sleep.
class WebLoop {
public:
    struct Config {
        int width = 960;   // the drawing buffer, in device pixels
        int height = 640;
        bool qa = false;
        bool software = false;
    };

    explicit WebLoop(WebSession& session);
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;
    ~WebLoop();

    // Makes the canvas's window and renderer and calls the start-up entry.
    bool open(const Config& config, std::string& error);
    // Starts the frame loop on the browser's animation frame (real time only).
    void start();
    // Stops the frame loop and ends the game (the player quit).
    void stop();
    // Runs one QA command line and answers it (see ScriptDriver::answerLine).
    std::string command(const std::string& line);
    // Holds the game still while the page asks a question (real time).
    void setHeld(bool held);
    // Input, a host report or a change of the page came: an idle game that
    // let the frame loop sleep takes it up again (real time).
    void wake();
    // The page was hidden or shown again: the game's trip to the background
    // and back; no frame is drawn in between.
    void setBackground(bool hidden);
    // The page's shape changed: the drawing buffer becomes width x height
    // device pixels and the game is laid out again for it.
    void resize(int width, int height);
    // "webgl" or "software": what draws.
    const char* rendererName() const { return m_software ? "software" : "webgl"; }

private:
    static void frameThunk(void* self);
    void frame();
    void pollEvents();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void present();
    // Shows the frame just drawn.
    void show();
    // Draws the focus ring over the frame just drawn.
    void drawRing();
    // Nothing can change until input comes (the loop may sleep).
    bool nothingToDo() const;

    WebSession& m_session;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<engine::RenderDevice> m_device;
    CanvasPresenter m_canvas; // the software picture's way onto the canvas
    runner::TouchInput m_touches;
    runner::PadInput m_pads;
    runner::FocusOverlay m_ring;
    int m_width = 0;
    int m_height = 0;
    int m_commandNumber = 0;
    double m_lastFrame = 0;
    bool m_software = false;
    bool m_held = false;
    bool m_running = false;
    bool m_asleep = false; // the frame loop is paused until something wakes it
};

} // namespace web
