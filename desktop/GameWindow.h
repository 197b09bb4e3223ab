// The desktop window itself: its place, size, fullscreen state, title and
// icon, remembered between starts.
#pragma once

#include "desktop/Preferences.h"

#include <SDL.h>

#include <string>
#include <utility>

namespace desktop {

// Owns the SDL window, which opens at frameWidth x frameHeight and may then
// be resized, maximised or made fullscreen (WindowLoop lays the game out
// again for each size). The windowed place and size, fullscreen, maximised
// and the sound choice are written to the preferences file when the window
// closes.
class GameWindow {
public:
    // The title, as the title artwork reads.
    static constexpr const char* kTitle = "Dress Up: Pet Party";

    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Starts SDL's video; false, with one line for the player, when there is
    // no display to open a window on (SDL would fall back to its invisible
    // offscreen driver). SDL_VIDEODRIVER set on purpose is honoured.
    static bool checkDisplay(std::string& error);

    // Opens the window: the remembered place, size (clamped to the display)
    // and maximised and fullscreen state; with `sizeGiven` width x height,
    // neither maximised nor fullscreen, for this run.
    bool open(const std::string& prefsPath, int width, int height, bool sizeGiven, std::string& error);
    // Before open(): the window opens fullscreen whatever was remembered or
    // asked, and leaves the remembered fullscreen state as it was.
    void startFullscreen() { m_startFullscreen = true; }
    // The title's note while the sound is off, in the game's language.
    void setSoundOffText(std::string text) { m_soundOffText = std::move(text); }
    // Writes the preferences and closes the window.
    void close();
    SDL_Window* sdl() const { return m_window; }

    // The window's size when it opened, in pixels.
    int frameWidth() const { return m_frameWidth; }
    int frameHeight() const { return m_frameHeight; }

    // Desktop fullscreen on or off.
    void toggleFullscreen();
    // Notes the windowed place and size as the window moves and resizes.
    void noteWindowEvent(const SDL_WindowEvent& event);
    // The remembered sound choice.
    bool soundOff() const { return m_prefs.muted; }
    // Shows in the title whether sound is off; `remember`: the player chose
    // it, and it is kept for the next start.
    void setSoundOff(bool off, bool remember);
    // Sets the window's icon from the artwork picture at `path`.
    void setIconFrom(const std::string& path);

private:
    // True when the remembered place lies on one of the displays.
    bool placeIsOnADisplay(int width, int height) const;
    void showTitle(bool soundOff);

    SDL_Window* m_window = nullptr;
    std::string m_prefsPath;
    Preferences m_prefs;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_startFullscreen = false;
    std::string m_soundOffText = "sound off: M";
};

} // namespace desktop
