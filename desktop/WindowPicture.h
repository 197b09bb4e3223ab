// The game's picture on the window through the window's own pixels.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine {
class RenderDevice;
}

namespace desktop {

// The window's frames without a GPU round trip: the engine's software device
// draws into a picture of its own (RenderDevice::createSoftware), and each
// frame only the rectangles it redrew are copied into the window's surface
// and sent to the display (SDL_UpdateWindowSurfaceRects). The window's
// software renderer draws the overlays (the ring, the gate, notices) onto
// the window's surface after the copy, so the game's picture never holds
// them; a frame with an overlay, or the first one after it, is sent whole.
//
// The game's picture is centred in the window: where the window's shape is
// beyond what the layout handles, the bars beside it are black. The window
// surface belongs to SDL and is made again when the window resizes; it is
// looked up each frame. Owns the renderer; the window is the caller's.
class WindowPicture {
public:
    WindowPicture() = default;
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Makes the window's software renderer over a surface SDL keeps in the
    // window's own memory; false, with nothing made, when the window's
    // pixels are not 32-bit XRGB or ARGB (the caller draws another way).
    bool open(SDL_Window* window);
    // Frees the renderer (its textures go with it).
    void close();
    // The window's renderer: the overlays, the logical size, mouse mapping.
    SDL_Renderer* renderer() const { return m_renderer; }

    // Copies the device's last frame into the window's surface: the
    // rectangles it redrew, or all of it with `whole`.
    void copy(const engine::RenderDevice& device, bool whole);
    // Sends what the last copy changed (all of the window after a whole
    // one) to the display.
    void show();

private:
    // The window's surface now; null when SDL cannot give one.
    SDL_Surface* surface() const;
    void copyRect(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& rect);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Rect> m_rects; // window pixels changed by the last copy
    bool m_whole = false;
    // The window surface, its size and the picture's the bars were last cleared for.
    const SDL_Surface* m_cleared = nullptr;
    int m_clearedWidth = 0;
    int m_clearedHeight = 0;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
    SDL_Point m_origin{0, 0}; // the game's picture's place in the window
};

} // namespace desktop
