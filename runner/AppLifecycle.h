// The application's trips to the background and back, as a runner makes them.
#pragma once

namespace runner {

class Trace;

// Whether the game is in the background, and the calls when that changes:
// the application's own hook, then the mixer's pause or resume, which a
// phone's host makes itself and so stays out of `trace`. The trace is the
// caller's and must outlive this.
class AppLifecycle {
public:
    // Audio paused or resumed here is kept out of `trace`.
    explicit AppLifecycle(Trace& trace) : m_trace(trace) {}

    // Tells the application it left the foreground and pauses the music;
    // false (and nothing done) when it already was in the background.
    bool enterBackground();
    // Tells the application it is back and resumes the music; false (and
    // nothing done) when it already was in the foreground.
    bool enterForeground();
    // True between enterBackground() and enterForeground().
    bool isInBackground() const { return m_background; }

private:
    // The hook and the music for a move to the background (true) or back.
    bool moveTo(bool background);

    Trace& m_trace;
    bool m_background = false;
};

} // namespace runner
