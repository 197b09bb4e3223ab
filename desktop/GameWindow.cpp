/*
 * Carries the window's state through one run and into the next: open() loads the preferences and
 * chooses size and place from them, noteWindowEvent() keeps the plain window's geometry current in
 * m_prefs, and close() adds the fullscreen and maximised flags and saves. A window from open() is
 * needed before the title, icon or fullscreen state can be changed. The title follows the sound
 * state, which may differ from the remembered choice.
 */
#include "desktop/GameWindow.h"

#include "desktop/WindowIcon.h"

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

constexpr int kMinimumWidth = 240;
constexpr int kMinimumHeight = 160;
constexpr int kIconSize = 64;
// Desktop fullscreen's value contains the plain fullscreen bit, so this mask is tested for a
// nonzero result, not for equality.
constexpr Uint32 kFullscreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

// SDL's video drivers that show nothing a person could see.
bool isInvisibleDriver(const char* name)
{
    // SDL returns null while no video driver runs, and a string_view must not be built from null.
    const std::string_view driver = name ? name : "";
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

} // namespace

GameWindow::~GameWindow()
{
    close();
}

bool GameWindow::checkDisplay(std::string& error)
{
    // A driver named in the environment is accepted here without starting or probing SDL.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen)
        return true;
    // Without a reachable X or Wayland display SDL quietly picks a driver
    // that shows nothing; that is no window for a person. With neither named,
    // SDL is not even asked (its probes would print lines of their own).
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool named = (x11 && *x11) || (wayland && *wayland);
    if (named && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && !isInvisibleDriver(SDL_GetCurrentVideoDriver()))
        return true;
    // Video that came up on an invisible driver is stopped again before the start is refused.
    if (named)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "there is no display to open a window on; --headless runs without one";
    return false;
}

bool GameWindow::placeIsOnADisplay(int width, int height) const
{
    if (!m_prefs.x || !m_prefs.y)
        return false;
    const SDL_Rect place{*m_prefs.x, *m_prefs.y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        SDL_Rect overlap;
        // One display alone must show at least 120 x 80 pixels of the window; parts on several
        // displays are not added up. On a single display 1920 wide, a window remembered at x =
        // 1850 shows 70 columns at most, so it is centred instead.
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&place, &bounds, &overlap) &&
            overlap.w >= kMinimumWidth / 2 && overlap.h >= kMinimumHeight / 2)
            return true;
    }
    return false;
}

bool GameWindow::open(const std::string& prefsPath, int width, int height, bool sizeGiven, std::string& error)
{
    m_prefsPath = prefsPath;
    m_prefs = Preferences::load(prefsPath);
    // A remembered size is checked against the display: never larger than
    // its usable area (a damaged file must not stop every start).
    SDL_Rect usable{0, 0, 0, 0};
    // The first display sets the limits; the rectangle stays all zero when SDL reports no display.
    if (SDL_GetNumVideoDisplays() > 0)
        SDL_GetDisplayUsableBounds(0, &usable);
    const Preferences::WindowStart start = m_prefs.windowStart(width, height, sizeGiven, usable.w, usable.h);
    width = start.width;
    height = start.height;
    // Tested with the adjusted size, not the requested one. True also means that both coordinates
    // have values, which the dereferences below rely on.
    const bool remembered = placeIsOnADisplay(width, height);
    const int x = remembered ? *m_prefs.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = remembered ? *m_prefs.y : int(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (start.maximized)
        flags |= SDL_WINDOW_MAXIMIZED;
    m_window = SDL_CreateWindow(kTitle, x, y, width, height, flags);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, kMinimumWidth, kMinimumHeight);
    m_frameWidth = width;
    m_frameHeight = height;
    // Fullscreen from the start: the game is laid out for the whole screen.
    SDL_DisplayMode desktop;
    // The frame takes the desktop's size only if the switch and the query both succeed; otherwise
    // it keeps the windowed size set above.
    if ((start.fullscreen || m_startFullscreen) && SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 &&
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(m_window), &desktop) == 0) {
        m_frameWidth = desktop.w;
        m_frameHeight = desktop.h;
    }
    // The windowed size is stored even when the window is now fullscreen, so the screen's size is
    // not saved as the size to return to.
    m_prefs.width = width;
    m_prefs.height = height;
    showTitle(m_prefs.muted);
    return true;
}

void GameWindow::close()
{
    // The destructor calls this too; after an earlier close, or without a window, nothing is
    // written.
    if (!m_window)
        return;
    // The flags must be read while the window still exists. After startFullscreen() the loaded
    // fullscreen value is kept, even if the player toggled it during the run.
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (!m_startFullscreen)
        m_prefs.fullscreen = (flags & kFullscreen) != 0;
    m_prefs.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!m_prefsPath.empty() && !m_prefs.save(m_prefsPath))
        SDL_Log("dressup: cannot write '%s'", m_prefsPath.c_str());
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
}

void GameWindow::toggleFullscreen()
{
    const bool full = (SDL_GetWindowFlags(m_window) & kFullscreen) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::noteWindowEvent(const SDL_WindowEvent& event)
{
    if (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_SIZE_CHANGED)
        return;
    // Only the plain window's place and size are worth remembering.
    if (SDL_GetWindowFlags(m_window) & (kFullscreen | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Both are read from the window because a move event carries no size and a size event no
    // place.
    SDL_GetWindowPosition(m_window, &x, &y);
    SDL_GetWindowSize(m_window, &width, &height);
    m_prefs.x = x;
    m_prefs.y = y;
    m_prefs.width = width;
    m_prefs.height = height;
}

void GameWindow::setSoundOff(bool off, bool remember)
{
    // Without `remember` only the title changes: soundOff() goes on returning the stored choice,
    // and that is what close() saves.
    if (remember)
        m_prefs.muted = off;
    showTitle(off);
}

void GameWindow::showTitle(bool soundOff)
{
    std::string title = kTitle;
    if (soundOff)
        title += " (" + m_soundOffText + ")";
    SDL_SetWindowTitle(m_window, title.c_str());
}

void GameWindow::setIconFrom(const std::string& path)
{
    // When no icon can be made from the picture, the window keeps the one it has.
    if (SurfacePtr icon = WindowIcon::fromArtwork(path, kIconSize))
        SDL_SetWindowIcon(m_window, icon.get());
}

} // namespace desktop
