#include "desktop/WindowLoop.h"

#include "desktop/LanguageChoice.h"
#include "desktop/Session.h"
#include "desktop/WindowIcon.h"
#include "runner/GameShape.h"
#include "engine/services/Audio.h"
#include "engine/scene/Director.h"
#include "engine/core/Engine.h"
#include "engine/services/FileUtils.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace desktop {

namespace {

// Seconds between frames while the game is in the background or idle.
constexpr double kRestingInterval = 0.1;
// Played by the runner when a saved picture reaches the album.
constexpr const char* kShutterSound = "shutter.wav";

} // namespace

WindowLoop::WindowLoop(Session& session)
    : m_session(session), m_pads([this](runner::FocusInput::Action action) {
          // While the exit question is up a controller answers it.
          if (m_exit && m_exit->isOpen())
              answerExit(m_exit->act(action));
          else
              m_session.core().focus().act(action);
      })
{
}

WindowLoop::~WindowLoop()
{
    close();
}

bool WindowLoop::open(std::string& error)
{
    const Options& options = m_session.options();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    // Controllers are a way to play, not a need: without them the keys and the mouse remain.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "dressup: no game controllers: %s\n", SDL_GetError());
    m_session.core().focus().setScanInterval(options.scanSeconds);
    // Touches already arrive as fingers; SDL's mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The game's picture is scaled whenever the window's size differs from its own.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Closing the window asks the exit question, so it must not become
    // SDL_QUIT, which is left to signals (SIGTERM, SIGINT): those end the run.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    engine::FileUtils& files = *engine::FileUtils::shared();
    if (options.fullscreen || options.kiosk)
        m_frame.startFullscreen();
    m_frame.setSoundOffText(m_session.language()[design::texts::Text::SoundOff]);
    if (!m_frame.open(files.getWritablePath() + Preferences::kFileName, options.width, options.height,
                      options.sizeGiven, error))
        return false;
    m_window = m_frame.sdl();
    const runner::GameShape::Size game = runner::GameShape::fit(m_frame.frameWidth(), m_frame.frameHeight());
    m_width = game.width;
    m_height = game.height;
    // Mouse events are in the game's pixels (the renderer's logical size);
    // a press on the bars beside the game's picture is no touch.
    m_touches.setPicture(m_width, m_height);
    m_touches.setBoundsChecked(true);
    m_touches.setLogged(options.logInput);
    m_frame.setIconFrom(files.fullPathForFilename(WindowIcon::kArtwork));
    if (!openDevice(error))
        return false;
    m_session.core().setSurface(m_device.get());
    // A frame in which nothing changed is neither drawn nor presented.
    engine::Director::instance()->setDrawChangesOnly(true);
    m_notices = std::make_unique<NoticeOverlay>(LanguageChoice::overlayFont(m_session.language()));
    m_gate = std::make_unique<GateOverlay>(m_session.language());
    m_exit = std::make_unique<ExitOverlay>(m_session.language());
    // The window manager's keys (Alt+F4, Alt+Tab) come to the game instead.
    if (options.kiosk)
        SDL_SetWindowKeyboardGrab(m_window, SDL_TRUE);
    // --mute, or the choice remembered from the last time.
    engine::AudioPlayer& audio = *engine::AudioPlayer::shared();
    if (m_frame.soundOff())
        audio.setMuted(true);
    m_frame.setSoundOff(audio.isMuted(), false);
    m_session.surfaceCreated(m_width, m_height);
    return true;
}

bool WindowLoop::openDevice(std::string& error)
{
    m_onSurface = m_picture.open(m_window);
    if (m_onSurface) {
        m_renderer = m_picture.renderer();
        m_device = engine::RenderDevice::createSoftware(m_width, m_height);
    } else {
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_renderer)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_device = engine::RenderDevice::wrap(m_renderer);
    }
    if (!m_renderer || !m_device) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    // Overlays and the mouse are in the game's pixels, placed (and, on an
    // accelerated renderer, scaled) by SDL.
    SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
    return true;
}

void WindowLoop::close()
{
    if (!m_window)
        return;
    m_session.close();
    // Scenes, textures, fonts and sounds go now, while the render device is
    // here and before the runner quits the font library and SDL; then the
    // run's context itself.
    engine::Engine::shutdown();
    m_session.endRun();
    m_device.reset();
    m_notices.reset();
    m_gate.reset();
    m_exit.reset();
    if (m_renderer && !m_onSurface)
        SDL_DestroyRenderer(m_renderer);
    m_picture.close();
    m_renderer = nullptr;
    m_frame.close();
    m_window = nullptr;
}

bool WindowLoop::handleWindowKey(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode code = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // A window manager takes Alt+F4 itself and closes the window; without
    // one it arrives here and means the same.
    // A kiosk stays: only Escape held down leaves it.
    if (alt && code == SDLK_F4) {
        m_closeRequested = !kiosk();
        return true;
    }
    if (code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER))) {
        if (!kiosk())
            m_frame.toggleFullscreen();
        return true;
    }
    if (code == SDLK_m && (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
        toggleSound();
        return true;
    }
    return false;
}

void WindowLoop::toggleSound()
{
    engine::AudioPlayer& audio = *engine::AudioPlayer::shared();
    audio.setMuted(!audio.isMuted());
    m_frame.setSoundOff(audio.isMuted(), true);
    if (m_session.options().logInput)
        std::fprintf(stderr, "dressup: input: key sound %s\n", audio.isMuted() ? "off" : "on");
}

bool WindowLoop::kiosk() const
{
    return m_session.options().kiosk;
}

// A finger's place (SDL gives it as a share of the window) in the renderer's
// own pixels, where the overlays lay out their buttons.
SDL_Point WindowLoop::fingerPoint(const SDL_TouchFingerEvent& finger) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    float x = 0;
    float y = 0;
    SDL_RenderWindowToLogical(m_renderer, static_cast<int>(finger.x * static_cast<float>(width)),
                              static_cast<int>(finger.y * static_cast<float>(height)), &x, &y);
    return {static_cast<int>(x), static_cast<int>(y)};
}

bool WindowLoop::handleGate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            answerGate(m_gate->press(event.button.x, event.button.y));
        return true;
    case SDL_FINGERDOWN: {
        const SDL_Point at = fingerPoint(event.tfinger);
        answerGate(m_gate->press(at.x, at.y));
        return true;
    }
    case SDL_KEYDOWN:
        if (!event.key.repeat)
            answerGate(m_gate->pressKey(event.key.keysym.sym));
        return true;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

void WindowLoop::answerGate(GateOverlay::Outcome outcome)
{
    if (outcome == GateOverlay::Outcome::Open) {
        logGate();
        return;
    }
    const bool passed = outcome == GateOverlay::Outcome::Passed;
    if (m_session.options().logInput)
        std::fprintf(stderr, "dressup: input: grown-up gate %s\n", passed ? "passed" : "cancelled");
    m_session.answerMailRequest(passed);
}

void WindowLoop::openGateForMail()
{
    if (m_gate->isOpen() || !m_session.hasMailRequest())
        return;
    // A touch the game was following ends here; the gate takes the next ones.
    m_touches.cancelAll();
    m_gate->open(static_cast<std::uint32_t>(SDL_GetPerformanceCounter()), m_width, m_height);
    logGate();
}

void WindowLoop::logGate()
{
    if (!m_session.options().logInput || !m_gate->isOpen() || m_gateLogged == m_gate->questionsAsked())
        return;
    m_gateLogged = m_gate->questionsAsked();
    std::string keys;
    for (int key = 0; key <= GateOverlay::kCancel; ++key) {
        const SDL_Rect rect = m_gate->keyRect(key);
        keys += " " + (key == GateOverlay::kCancel ? std::string("cancel") : std::to_string(key)) + "@" +
                std::to_string(rect.x + rect.w / 2) + "," + std::to_string(rect.y + rect.h / 2);
    }
    std::fprintf(stderr, "dressup: input: grown-up gate '%s', keys%s\n", m_gate->question()->words().c_str(),
                 keys.c_str());
}

void WindowLoop::drawOverlays()
{
    const std::uint32_t now = SDL_GetTicks();
    m_overlayDrawn = m_gate->isOpen() || m_exit->isOpen() || m_hold.isShown();
    if (!m_overlayDrawn)
        return;
    m_exit->draw(m_renderer);
    m_gate->draw(m_renderer);
    m_hold.draw(m_renderer, m_width, m_height, now);
    m_device->invalidateState();
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat || handleWindowKey(key))
        return;
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // The game still hears its back key; the kiosk leaves its question unasked.
        if (kiosk())
            m_hold.press(SDL_GetTicks());
        if (m_session.options().logInput)
            std::fprintf(stderr, "dressup: input: key back\n");
        engine::View::shared()->handleKey(engine::Key::Back);
        break;
    case SDLK_F1:
    case SDLK_MENU:
        if (m_session.options().logInput)
            std::fprintf(stderr, "dressup: input: key menu\n");
        engine::View::shared()->handleKey(engine::Key::Menu);
        break;
    default:
        break;
    }
}

void WindowLoop::handleWindow(const SDL_WindowEvent& window)
{
    m_frame.noteWindowEvent(window);
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m_closeRequested = !kiosk();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Escape's release would not come.
        m_hold.reset();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        m_session.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        m_session.enterForeground();
        m_device->invalidateFrame();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        fitGameToWindow(window.data1, window.data2);
        m_device->invalidateFrame();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        m_device->invalidateFrame();
        break;
    default:
        break;
    }
}

void WindowLoop::fitGameToWindow(int width, int height)
{
    const runner::GameShape::Size game = runner::GameShape::fit(width, height);
    if (game.width == m_width && game.height == m_height)
        return;
    m_width = game.width;
    m_height = game.height;
    // Bars only where the window's shape is beyond what the layout handles.
    SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
    m_touches.cancelAll();
    m_touches.setPicture(m_width, m_height);
    std::string error;
    // The software picture is the device's own surface: it takes the size too.
    if (!m_onSurface)
        m_session.core().windowResized(m_width, m_height);
    else if (!m_session.core().resizeSurface(m_width, m_height, error))
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
    // The question is laid out again too, the ring back on No.
    if (m_exit->isOpen())
        m_exit->open(m_width, m_height);
}

void WindowLoop::recreateSurface(bool deviceLost)
{
    m_device->invalidateFrame();
    m_session.core().recreateSurface(deviceLost);
}

bool WindowLoop::handle(const SDL_Event& event)
{
    m_eventSinceFrame = true;
    if (m_gate->isOpen() && handleGate(event))
        return true;
    if (m_exit->isOpen()) {
        bool taken = false;
        if (!handleExit(event, taken))
            return false;
        if (taken)
            return true;
    }
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYUP:
        if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && m_hold.isHeld()) {
            m_hold.release(SDL_GetTicks());
            if (m_session.options().logInput)
                std::fprintf(stderr, "dressup: input: key back let go\n");
        }
        m_session.core().focus().handleKey(event.key);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN)
            m_session.core().focus().pointerUsed();
        m_touches.handle(event);
        break;
    case SDL_KEYDOWN:
        if (!m_session.core().focus().handleKey(event.key))
            handleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_RENDER_DEVICE_RESET:
        recreateSurface(true);
        break;
    case SDL_RENDER_TARGETS_RESET:
        recreateSurface(false);
        break;
    default:
        // Behind the grown-up gate a controller presses nothing; one
        // plugged in meanwhile is still opened.
        if (!m_gate->isOpen() || event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED)
            m_pads.handle(event);
        break;
    }
    return !m_quit;
}

bool WindowLoop::waitForEvent(double seconds)
{
    // Asleep until the frame time, woken at once by input.
    SDL_Event event;
    const int ms = std::max(1, static_cast<int>(seconds * 1000));
    if (SDL_WaitEventTimeout(&event, ms) == 0)
        return true;
    return handle(event);
}

bool WindowLoop::handleExit(const SDL_Event& event, bool& taken)
{
    taken = true;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        return event.button.button != SDL_BUTTON_LEFT || answerExit(m_exit->press(event.button.x, event.button.y));
    case SDL_FINGERDOWN: {
        const SDL_Point at = fingerPoint(event.tfinger);
        return answerExit(m_exit->press(at.x, at.y));
    }
    case SDL_KEYDOWN:
        if (event.key.repeat)
            return true;
        // Alt+F4 is a close of the window, also while the question is up.
        if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) != 0) {
            m_closeRequested = !kiosk();
            return true;
        }
        return answerExit(m_exit->pressKey(event.key.keysym.sym));
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYUP:
    case SDL_MOUSEWHEEL:
        return true;
    default:
        // Controllers answer through the pad's actions.
        taken = false;
        return true;
    }
}

bool WindowLoop::answerExit(ExitOverlay::Outcome outcome)
{
    if (outcome == ExitOverlay::Outcome::Open)
        return true;
    const bool yes = outcome == ExitOverlay::Outcome::Yes;
    if (m_session.options().logInput)
        std::fprintf(stderr, "dressup: input: exit question %s\n", yes ? "yes" : "no");
    m_quit = m_quit || yes;
    return !m_quit;
}

bool WindowLoop::askExit(bool windowClosing)
{
    if (m_exit->isOpen()) {
        // A second close while the question is up means it.
        if (windowClosing && m_exitForClose) {
            if (m_session.options().logInput)
                std::fprintf(stderr, "dressup: input: exit question, the window closed again\n");
            return false;
        }
        m_exitForClose = m_exitForClose || windowClosing;
        return true;
    }
    m_exit->open(m_width, m_height);
    m_exitForClose = windowClosing;
    dropGameInput();
    logExit();
    return true;
}

void WindowLoop::logExit()
{
    if (!m_session.options().logInput)
        return;
    const SDL_Rect no = m_exit->buttonRect(ExitOverlay::kNo);
    const SDL_Rect yes = m_exit->buttonRect(ExitOverlay::kYes);
    std::fprintf(stderr, "dressup: input: exit question '%s', buttons no@%d,%d yes@%d,%d\n", m_exit->question(),
                 no.x + no.w / 2, no.y + no.h / 2, yes.x + yes.w / 2, yes.y + yes.h / 2);
}

void WindowLoop::dropGameInput()
{
    // A touch or a press of the ring under way when the question came is
    // let go without pressing.
    m_touches.cancelAll();
    m_session.core().focus().cancelPress();
}

bool WindowLoop::takeNotices()
{
    const std::uint32_t now = SDL_GetTicks();
    std::string title;
    std::string detail;
    std::string picture;
    while (m_session.takeNotice(title, detail, picture)) {
        m_notices->show(title, detail, now);
        m_noticeTraced = false;
        // A picture kept in the album: the shutter, and the picture itself.
        if (!picture.empty() && m_saved.start(picture, now)) {
            engine::AudioPlayer::shared()->playEffect(kShutterSound);
            m_savedTraced = false;
        }
    }
    return m_notices->isShown(now) || m_saved.isShown(now) || m_noticeDrawn;
}

void WindowLoop::drawNotices()
{
    const std::uint32_t now = SDL_GetTicks();
    const bool noticeUp = m_notices->isShown(now);
    m_noticeDrawn = noticeUp || m_saved.isShown(now);
    if (!m_noticeDrawn)
        return;
    // In the game's pixels (the renderer's logical size), where the
    // buttons' touch areas are.
    const NoticeOverlay::Placement where = m_notices->place(m_width, m_height, NoticeOverlay::buttonAreas());
    if (m_saved.isShown(now)) {
        const SDL_Rect corner = SaveConfirmation::cornerBeside(where.box, m_width, m_height);
        m_saved.draw(m_renderer, m_width, m_height, corner, now);
        if (!std::exchange(m_savedTraced, true))
            m_session.trace().overlay("saved picture",
                                      engine::Rect(float(corner.x), float(corner.y), float(corner.w), float(corner.h)),
                                      false);
    }
    if (noticeUp) {
        m_notices->draw(m_renderer, where, now);
        if (!std::exchange(m_noticeTraced, true)) {
            const SDL_Rect& b = where.box;
            m_session.trace().overlay("notice", engine::Rect(float(b.x), float(b.y), float(b.w), float(b.h)),
                                      where.withDetail);
        }
    }
    m_device->invalidateState();
}

void WindowLoop::present()
{
    // The gate, the exit question, the hold ring, a notice and a saved picture have the whole frame drawn under
    // them while they are up, and the one after (see run): the window gets
    // all of it. The focus ring has it when it appears or moves; while it
    // stays, what a frame redraws under it is redrawn with it over it.
    const bool overlays =
        m_gate->isOpen() || m_exit->isOpen() || m_hold.isShown() || m_notices->isShown(SDL_GetTicks()) ||
        m_saved.isShown(SDL_GetTicks());
    if (m_onSurface)
        m_picture.copy(*m_device, overlays || m_overlaysShown);
    m_overlaysShown = overlays;
    // The ring belongs to the game's picture: under the host's overlays.
    m_ring.draw(m_renderer);
    m_device->invalidateState();
    drawOverlays();
    drawNotices();
    if (m_onSurface)
        m_picture.show();
    else
        SDL_RenderPresent(m_renderer);
}

int WindowLoop::run()
{
    engine::Director& director = *engine::Director::instance();
    std::uint64_t frequency = SDL_GetPerformanceFrequency();
    std::uint64_t last = SDL_GetPerformanceCounter();
    bool running = true;
    bool rested = false;
    while (running) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event))
            running = handle(event);
        if (!running)
            break;

        const double step = director.getAnimationInterval();
        double interval = step;
        std::uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        // In the background, with nothing moving, or until the next change of
        // a slow action is due (no overlay up, no event since the last
        // frame), the loop sleeps, waking a few times a second at least to
        // keep the host's calls flowing; an event wakes it and brings the
        // next frame on time.
        const bool overlayUp =
            m_noticeDrawn || m_overlayDrawn || m_gate->isOpen() || m_exit->isOpen() || m_hold.isShown();
        const double due = director.isPaused() ? kRestingInterval : director.timeToNextChange();
        const bool resting = due > step && !overlayUp && !m_eventSinceFrame;
        if (resting)
            interval = std::min(due, std::max(step, kRestingInterval));
        if (elapsed < interval) {
            // Not yet time for a frame: no faster than the animation interval,
            // whatever vsync the display claims.
            running = waitForEvent(interval - elapsed);
            rested = rested || resting;
            continue;
        }
        last = now;
        const double sinceLast = elapsed;
        // Input that ends a rest gets a frame of one interval, so that what
        // it starts begins at its start; the time slept before it, in which
        // nothing was due, passes first.
        if (rested && m_eventSinceFrame && elapsed > step) {
            director.advance(static_cast<float>(elapsed - step));
            elapsed = step;
        }
        rested = false;
        m_eventSinceFrame = false;

        // Minimised or hidden: the game runs on (paused), but nothing is drawn.
        const bool visible = !m_session.isInBackground();
        director.setDrawingEnabled(visible);
        m_session.beginFrame();
        // Scanning keeps to the clock, also after a rest.
        m_session.core().focus().advance(sinceLast);
        // A ring moved or gone needs the frame under its old place again.
        if (visible && m_ring.update(m_session.core().focus()))
            m_device->invalidateFrame();
        director.mainLoop(static_cast<float>(elapsed));
        if (director.wasFrameDrawn())
            present();
        // A notice up, or one just gone, needs the whole frame under it again.
        if (visible && (takeNotices() || m_overlayDrawn || m_gate->isOpen() || m_exit->isOpen() || m_hold.isShown()))
            m_device->invalidateFrame();
        m_session.drainHostCalls();
        openGateForMail();
        // Every ask is taken: one question answers them.
        const bool hostAsked = m_session.takeExitRequest() && !kiosk();
        // Asked once Escape is let go: its repeats would answer the question.
        const bool held = m_hold.isDone(SDL_GetTicks());
        if (held)
            m_hold.reset();
        if (const bool closing = std::exchange(m_closeRequested, false); closing || hostAsked || held)
            running = askExit(closing);
        running = running && !m_quit;
    }
    return 0;
}

} // namespace desktop
