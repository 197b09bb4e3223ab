// The game in an SDL window, driven by real time and a person's input.
#pragma once

#include "desktop/GameWindow.h"
#include "desktop/ExitOverlay.h"
#include "desktop/GateOverlay.h"
#include "desktop/HoldRing.h"
#include "desktop/NoticeOverlay.h"
#include "desktop/SaveConfirmation.h"
#include "desktop/WindowPicture.h"
#include "runner/FocusOverlay.h"
#include "runner/PadInput.h"
#include "runner/TouchInput.h"

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

namespace engine {
class RenderDevice;
}

namespace desktop {

class Session;

// A window (GameWindow) with an accelerated renderer where there is one.
// The window may be resized freely: the game is laid out again for each new
// size, and only a shape beyond what the layout handles (runner/GameShape)
// shows the game at the nearest shape, scaled, with bars beside it, taps
// mapping back to the place the button is seen. The mouse and touch fingers become touches; Escape
// and the Android back key are the back key, F1 and the menu key the menu
// key; F11 and Alt+Enter toggle fullscreen; M turns sound off and on.
// Minimising or hiding the window sends the game to the background, and
// nothing is drawn then. The host's exit question is drawn over the game
// (ExitOverlay) and answered by the mouse, a finger, the keys or a
// controller; closing the window (its close button, Alt+F4) asks the same
// question, and a second close while it is up ends the run, as Yes does;
// SIGTERM and SIGINT end it at once. Tab, the
// arrows, Enter and Space, and game controllers (plugged in at any time)
// move and press the focus ring, which is drawn over the game's frame and
// goes when the mouse or a finger is used. The game gets no input while the
// question is up, and what it was pressing is let go. The host's notices are drawn
// over the game.
// Before an e-mail of the game leaves, a grown-up answers the gate's
// question (GateOverlay); the game gets no input while it is up. In kiosk
// mode the window is fullscreen and holds the keyboard; neither Escape, the
// close button, Alt+F4 nor F11 leaves it, and Escape held for 3 seconds (a
// ring fills, HoldRing) asks the exit question.
// Where the window gives its own 32-bit pixels (X11), the game draws with the
// software device and each frame sends only what it redrew (WindowPicture);
// elsewhere through an accelerated renderer, whose every present is the
// whole window.
// Frames step by real time, at most one each animation interval; a frame
// redraws only what changed and is presented only when something did, and
// between frames the loop sleeps until the next one is due or an event
// comes: while only slow actions run (the cat's mouth, a delay), until the
// next change the engine says is due, and at most a tenth of a second.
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
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    // The window is now width x height: the game is laid out for the
    // nearest size its layout handles.
    void fitGameToWindow(int width, int height);
    // F11, Alt+Enter and M; true when `key` was one of them.
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void toggleSound();
    // The gate takes the input while it is up; true when it took `event`.
    bool handleGate(const SDL_Event& event);
    SDL_Point fingerPoint(const SDL_TouchFingerEvent& finger) const;
    void answerGate(GateOverlay::Outcome outcome);
    // Opens the gate when an e-mail waits for it.
    void openGateForMail();
    // With --log-input: the gate's question and its keys, once a question.
    void logGate();
    // The gate and the kiosk's ring over the game's frame, in the game's pixels.
    void drawOverlays();
    bool kiosk() const;
    // Lets go of what the game was pressing when a question came up.
    void dropGameInput();
    // Takes the host's new notices; true while one is up or was drawn last.
    bool takeNotices();
    // The notice, if one is up, over the game's frame (and the saved
    // picture with its flash after a save), in the game's pixels, clear of
    // the buttons.
    void drawNotices();
    // Opens the window's renderer and the game's device over it.
    bool openDevice(std::string& error);
    // Puts the frame just drawn on the window, the overlays over it.
    void present();
    // The render device or its targets were lost: the reload path.
    void recreateSurface(bool deviceLost);
    // Sleeps up to `seconds` or until an event comes, and handles it;
    // false when it ends the run.
    bool waitForEvent(double seconds);
    // Asks the exit question, or, when it is up and the window is closed
    // again, ends the run; false when the run ends.
    bool askExit(bool windowClosing);
    // The question takes the input while it is up; false when it ends the
    // run (Yes). Sets `taken` when it took `event`.
    bool handleExit(const SDL_Event& event, bool& taken);
    bool answerExit(ExitOverlay::Outcome outcome);
    // With --log-input: where the question's buttons lie.
    void logExit();

    Session& m_session;
    GameWindow m_frame;
    std::unique_ptr<NoticeOverlay> m_notices;
    std::unique_ptr<GateOverlay> m_gate;
    SaveConfirmation m_saved; // the picture of the last save, flying to its corner
    std::unique_ptr<ExitOverlay> m_exit;
    bool m_exitForClose = false; // the question is up for a close of the window
    HoldRing m_hold; // Escape held in kiosk mode
    SDL_Window* m_window = nullptr; // m_frame's
    SDL_Renderer* m_renderer = nullptr; // the accelerated one, or m_picture's
    WindowPicture m_picture;
    bool m_onSurface = false; // m_picture shows the frames
    bool m_overlaysShown = false; // the gate, the hold ring or a notice was over the last frame
    std::unique_ptr<engine::RenderDevice> m_device;
    runner::TouchInput m_touches;
    runner::PadInput m_pads;
    runner::FocusOverlay m_ring;
    bool m_noticeDrawn = false;    // a notice or the saved picture was drawn last
    bool m_noticeTraced = true;    // the notice's place is in the trace
    bool m_savedTraced = true;     // the saved picture's overlay is in the trace
    bool m_overlayDrawn = false; // the gate, the question or the ring was drawn last
    int m_gateLogged = 0;        // the gate's questions logged
    bool m_eventSinceFrame = false; // an event came since the last frame: no rest
    bool m_closeRequested = false;  // the window was asked to close; asked after the frame
    bool m_quit = false;            // Yes was answered: the run ends
    int m_width = 0;
    int m_height = 0;
};

} // namespace desktop
