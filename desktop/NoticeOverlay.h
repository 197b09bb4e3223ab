// The host's notices to the player, drawn over the game for a moment.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

namespace desktop {

// A title line and a detail line (a folder, say) in a dark box at the
// bottom left of the window (clear of the Mail button), shown for kShownMs
// and fading out at the end; a newer notice replaces the one shown. It is drawn by the window loop after
// the game's frame and outside the game's node tree, so no picture the game
// saves and no dump ever holds it. Owns its font and its text textures.
class NoticeOverlay {
public:
    static constexpr std::uint32_t kShownMs = 2000;

    // In the font file `font` (none: DejaVu Sans).
    explicit NoticeOverlay(const char* font = nullptr);
    NoticeOverlay(const NoticeOverlay&) = delete;
    NoticeOverlay& operator=(const NoticeOverlay&) = delete;
    ~NoticeOverlay();

    // Shows a notice from `nowMs` (SDL_GetTicks time) on.
    void show(std::string title, std::string detail, std::uint32_t nowMs);
    // True while a notice is up at `nowMs`.
    bool isShown(std::uint32_t nowMs) const;
    // Draws the notice, if one is up, into a window of width x height
    // pixels; the renderer must draw in window pixels (no logical size).
    void draw(SDL_Renderer* renderer, int width, int height, std::uint32_t nowMs);

private:
    // Renders the texts again when they, the renderer or the room changed.
    bool prepare(SDL_Renderer* renderer, int maxWidth);
    void freeTextures();

    TTF_Font* m_titleFont = nullptr;
    TTF_Font* m_detailFont = nullptr;
    bool m_ttfStarted = false;
    std::string m_title;
    std::string m_detail;
    std::uint32_t m_shownAt = 0;
    bool m_active = false;
    SDL_Renderer* m_renderer = nullptr;
    int m_preparedFor = -1; // the width the texts were fitted to
    SDL_Texture* m_titleText = nullptr;
    SDL_Texture* m_detailText = nullptr;
};

} // namespace desktop
