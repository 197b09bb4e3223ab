#include "web/WebLoop.h"

#include "engine/scene/Director.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RgbaFrame.h"
#include "engine/render/View.h"
#include "web/WebSession.h"

#include <emscripten/emscripten.h>

#include <algorithm>

// True while the page's host holds a save report for the game.
EM_JS(int, dressup_js_host_has_reports, (), {
    return Module["host"] && Module["host"].hasReports() ? 1 : 0;
});

namespace web {

namespace {

// A frame may come a little early (the display's refresh jitters); one
// that comes far too early (a faster display) waits for the next.
constexpr double kEarlyFrame = 0.75;
// Game time given to one frame at most, so a page that was hidden for a
// while does not rush its animations through.
constexpr double kLongestFrame = 0.25;

double nowSeconds()
{
    return emscripten_get_now() / 1000.0;
}

} // namespace

WebLoop::WebLoop(WebSession& session)
    : m_session(session), m_pads([this](runner::FocusInput::Action action) { m_session.core().focus().act(action); })
{
    // The canvas's input is read before the page host's work of each frame.
    m_session.setInputPump([this] { pollEvents(); });
}

WebLoop::~WebLoop()
{
    stop();
}

bool WebLoop::open(const Config& config, std::string& error)
{
    m_width = config.width;
    m_height = config.height;
    // Finger positions are fractions of the canvas.
    m_touches.setPicture(m_width, m_height);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    // Touches arrive as fingers; SDL's mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page handles every key itself; SDL must not swallow the browser's own.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // Gamepads are a way to play, not a need.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::printf("dressup: no gamepads: %s\n", SDL_GetError());
    m_window = SDL_CreateWindow("Dress-up", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_width, m_height,
                                SDL_WINDOW_SHOWN);
    if (!m_window) {
        error = std::string("cannot make the canvas's window: ") + SDL_GetError();
        return false;
    }
    if (!config.software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Naming the driver turns SDL's command batching off, and then every
        // draw is a WebGL flush of its own (a vertex upload and the state
        // again); batched, the draws of a frame go in one upload, and runs of
        // draws from one texture in one draw call.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (m_renderer) {
        m_device = engine::RenderDevice::wrap(m_renderer);
    } else {
        if (!config.software)
            std::printf("dressup: no WebGL (%s); drawing with the software renderer\n", SDL_GetError());
        // The engine draws on a picture of its own, where its blend loops
        // (SIMD128) run, rather than through SDL's renderer on the window,
        // which blits with SDL's loops and copies the whole picture to the
        // canvas in script each frame.
        m_device = engine::RenderDevice::createSoftware(m_width, m_height);
        m_software = true;
    }
    if (!m_device) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return false;
    }
    m_session.core().setSurface(m_device.get());
    m_session.core().surfaceCreated(m_width, m_height);
    if (config.qa)
        present();
    return true;
}

void WebLoop::start()
{
    m_running = true;
    m_lastFrame = nowSeconds();
    // As in the desktop window: a frame in which nothing changed is neither
    // drawn nor presented (the canvas keeps the last picture), and a changed
    // one redraws only what changed.
    engine::Director::instance()->setDrawChangesOnly(true);
    // 0 frames a second: the browser's animation frame drives the loop.
    emscripten_set_main_loop_arg(&WebLoop::frameThunk, this, 0, 0);
}

void WebLoop::stop()
{
    if (!m_device)
        return;
    if (m_running)
        emscripten_cancel_main_loop();
    m_running = false;
    m_session.close();
    m_session.endRun();
    m_device.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void WebLoop::setHeld(bool held)
{
    m_held = held;
    // The question held the game up; that time is not game time.
    m_lastFrame = nowSeconds();
}

void WebLoop::setBackground(bool hidden)
{
    if (hidden) {
        m_session.enterBackground();
        return;
    }
    m_session.enterForeground();
    // Time in the background is not game time.
    m_lastFrame = nowSeconds();
}

void WebLoop::wake()
{
    if (!m_asleep || !m_running)
        return;
    m_asleep = false;
    // Nothing ran while asleep: the next frame steps one interval.
    m_lastFrame = nowSeconds() - engine::Director::instance()->getAnimationInterval();
    emscripten_resume_main_loop();
}

// Nothing can change until input comes: the game is idle, neither the
// browser's input nor the host has anything for it, no gamepad waits to be
// read and the ring does not scan.
bool WebLoop::nothingToDo() const
{
    return engine::Director::instance()->isIdle() && dressup_js_host_has_reports() == 0
           && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 && !m_pads.hasOpen()
           && m_session.core().focus().scanInterval() <= 0;
}

void WebLoop::resize(int width, int height)
{
    if (!m_device || width <= 0 || height <= 0 || (width == m_width && height == m_height))
        return;
    m_width = width;
    m_height = height;
    // The canvas's drawing buffer takes the new size; a finger down on
    // the old layout is let go.
    SDL_SetWindowSize(m_window, m_width, m_height);
    m_touches.cancelAll();
    m_touches.setPicture(m_width, m_height);
    m_device->invalidateFrame();
    if (m_device->isOffscreen()) {
        // The software picture is the engine's own surface: it takes the size too.
        std::string error;
        if (!m_session.core().resizeSurface(m_width, m_height, error))
            std::printf("dressup: %s\n", error.c_str());
    } else {
        m_session.core().windowResized(m_width, m_height);
    }
    if (!m_running)
        present();
    wake();
}

void WebLoop::frameThunk(void* self)
{
    static_cast<WebLoop*>(self)->frame();
}

void WebLoop::frame()
{
    if (m_held) {
        // A question is on the page: what is pressed now is meant for it;
        // releases still reach the game, so no touch is left hanging.
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type != SDL_KEYDOWN && event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_FINGERDOWN
                && event.type != SDL_CONTROLLERBUTTONDOWN && event.type != SDL_CONTROLLERAXISMOTION)
                handle(event);
        return;
    }
    if (m_session.isInBackground())
        return;
    engine::Director& director = *engine::Director::instance();
    double interval = director.getAnimationInterval();
    double now = nowSeconds();
    double elapsed = now - m_lastFrame;
    if (elapsed < interval * kEarlyFrame)
        return;
    m_lastFrame = now;
    // An idle frame would step nothing and draw nothing: the loop sleeps,
    // asking the browser for no more animation frames, until the page wakes
    // it (web/device.js: input, a host report, the page shown or resized).
    if (nothingToDo()) {
        m_asleep = true;
        emscripten_pause_main_loop();
        return;
    }
    runner::RunnerCore& core = m_session.core();
    core.beginFrame();
    const double step = std::min(elapsed, kLongestFrame);
    core.focus().advance(step);
    // A ring moved or gone needs the frame under its old place again.
    if (m_ring.update(core.focus()))
        m_device->invalidateFrame();
    director.mainLoop(static_cast<float>(step));
    if (director.wasFrameDrawn()) {
        drawRing();
        show();
    }
    core.endFrame();
}

std::string WebLoop::command(const std::string& line)
{
    if (!m_device)
        return "error: the game has ended";
    bool quit = false;
    std::string answer = m_session.core().driver().answerLine(line, ++m_commandNumber, quit);
    // In QA mode nothing else draws: show where the command left the game.
    if (!m_running && m_device)
        present();
    return answer.empty() ? "ok" : answer;
}

void WebLoop::present()
{
    // As the frames draw: with changes only, what the commands changed.
    engine::Director::instance()->drawSceneAsFrame();
    m_ring.update(m_session.core().focus());
    drawRing();
    show();
}

void WebLoop::show()
{
    if (m_renderer)
        SDL_RenderPresent(m_renderer);
    else
        m_canvas.present(*m_device);
}

void WebLoop::drawRing()
{
    // The software picture is kept from frame to frame: a ring drawn into
    // it has the next frame drawn whole, so no ring stays in what that frame
    // keeps, and its RGBA copy, written as the frame was drawn, is taken
    // from the picture again.
    m_ring.draw(m_device->sdl());
    if (m_software && m_ring.shown()) {
        m_device->invalidateFrame();
        m_device->rgbaFrame().forgetWritten();
    }
    m_device->invalidateState();
}

void WebLoop::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void WebLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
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
    case SDL_KEYUP:
        m_session.core().focus().handleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN)
            m_session.enterBackground();
        else if (event.window.event == SDL_WINDOWEVENT_SHOWN)
            m_session.enterForeground();
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        // The WebGL context was lost and is back.
        m_session.core().recreateSurface(true);
        break;
    default:
        m_pads.handle(event);
        break;
    }
}

void WebLoop::handleKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return;
    if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK)
        engine::View::shared()->handleKey(engine::Key::Back);
}

} // namespace web
