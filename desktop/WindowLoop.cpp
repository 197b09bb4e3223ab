#include "desktop/WindowLoop.h"

#include "desktop/Session.h"
#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/View.h"

#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {

// The mouse is touch 0; fingers count up from 1.
constexpr int kMouseTouch = 0;
// Seconds between frames while the game is in the background or idle.
constexpr double kRestingInterval = 0.1;

} // namespace

WindowLoop::WindowLoop(Session& session) : m_session(session) {}

WindowLoop::~WindowLoop()
{
    close();
}

bool WindowLoop::open(std::string& error)
{
    m_width = m_session.options().width;
    m_height = m_session.options().height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return false;
    }
    // Touches already arrive as fingers; SDL's mouse copies of them would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    m_window = SDL_CreateWindow("Dress-up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height,
                                SDL_WINDOW_SHOWN);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    m_device = engine::RenderDevice::wrap(m_renderer);
    engine::View::shared()->setRenderDevice(m_device.get());
    // A frame in which nothing changed is neither drawn nor presented.
    engine::Director::instance()->setDrawChangesOnly(true);
    m_session.surfaceCreated(m_width, m_height);
    return true;
}

void WindowLoop::close()
{
    if (!m_window)
        return;
    m_session.close();
    engine::Director::instance()->reset();
    engine::View::shared()->setRenderDevice(nullptr);
    m_device.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void WindowLoop::logTouch(const char* phase, int id, float x, float y) const
{
    if (m_session.options().logInput)
        std::fprintf(stderr, "dressup: input: touch %s %d %g %g\n", phase, id, x, y);
}

int WindowLoop::fingerId(SDL_FingerID finger)
{
    auto found = m_fingers.find(finger);
    if (found != m_fingers.end())
        return found->second;
    int id = 1;
    for (const auto& [sdlId, ours] : m_fingers)
        id = std::max(id, ours + 1);
    m_fingers[finger] = id;
    return id;
}

void WindowLoop::handleMouse(const SDL_Event& event)
{
    engine::View& view = *engine::View::shared();
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return;
        auto x = static_cast<float>(event.motion.x);
        auto y = static_cast<float>(event.motion.y);
        logTouch("moved", kMouseTouch, x, y);
        view.handleTouchMoved(kMouseTouch, x, y);
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
        return;
    auto x = static_cast<float>(button.x);
    auto y = static_cast<float>(button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
        m_mouseDown = true;
        logTouch("began", kMouseTouch, x, y);
        view.handleTouchBegan(kMouseTouch, x, y);
    } else if (event.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
        m_mouseDown = false;
        logTouch("ended", kMouseTouch, x, y);
        view.handleTouchEnded(kMouseTouch, x, y);
    }
}

void WindowLoop::handleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // Finger positions are fractions of the window.
    float x = finger.x * static_cast<float>(m_width);
    float y = finger.y * static_cast<float>(m_height);
    engine::View& view = *engine::View::shared();
    if (event.type == SDL_FINGERDOWN) {
        int id = fingerId(finger.fingerId);
        logTouch("began", id, x, y);
        view.handleTouchBegan(id, x, y);
        return;
    }
    auto found = m_fingers.find(finger.fingerId);
    if (found == m_fingers.end())
        return;
    int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        logTouch("moved", id, x, y);
        view.handleTouchMoved(id, x, y);
    } else {
        logTouch("ended", id, x, y);
        view.handleTouchEnded(id, x, y);
        m_fingers.erase(found);
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& key)
{
    if (key.repeat)
        return;
    switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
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
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        m_session.enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        m_session.enterForeground();
        m_device->invalidateFrame();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_device->invalidateFrame();
        break;
    default:
        break;
    }
}

void WindowLoop::recreateSurface(bool deviceLost)
{
    if (deviceLost)
        m_device->resetDeviceTextures();
    m_device->invalidateState();
    m_device->invalidateFrame();
    m_session.surfaceCreated(m_width, m_height);
}

bool WindowLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event);
        break;
    case SDL_KEYDOWN:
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
        break;
    }
    return true;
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

bool WindowLoop::confirmExit()
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = m_window;
    box.title = "Dress-up";
    box.message = "Do you want to quit?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        std::fprintf(stderr, "dressup: cannot show the exit question: %s\n", SDL_GetError());
        return false;
    }
    return chosen == 1;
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

        double interval = director.getAnimationInterval();
        std::uint64_t now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        // In the background, or with nothing moving, a few frames a second
        // keep the host's calls flowing; input is an event, and wakes it.
        const bool resting = director.isPaused() || director.isIdle();
        if (resting)
            interval = std::max(interval, kRestingInterval);
        if (elapsed < interval) {
            // Not yet time for a frame: no faster than the animation interval,
            // whatever vsync the display claims.
            running = waitForEvent(interval - elapsed);
            rested = rested || resting;
            continue;
        }
        last = now;
        // After a rest the frame steps one interval, so that what the input
        // starts begins at its start.
        if (rested)
            elapsed = std::min(elapsed, director.getAnimationInterval());
        rested = false;

        m_session.beginFrame();
        director.mainLoop(static_cast<float>(elapsed));
        if (director.wasFrameDrawn())
            SDL_RenderPresent(m_renderer);
        m_session.drainHostCalls();
        if (m_session.takeExitRequest()) {
            running = !confirmExit();
            // The question held the loop up; that time is not game time.
            last = SDL_GetPerformanceCounter();
        }
    }
    return 0;
}

} // namespace desktop
