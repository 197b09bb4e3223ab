// The host's notices to the player, drawn over the game for a moment.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// A title line, and beside it a detail (a folder, say) when the game's
// picture is wide enough for both on one line, in large letters in a dark
// box, shown for kShownMs and fading out at the end; a newer notice
// replaces the one shown. The box goes to the first of a few places along
// the bottom (last a shorter one there, its text made smaller), then the
// top, then the middle, that covers none of the rects it is asked to keep
// clear (the buttons' touch areas). It is drawn by the
// window loop after the game's frame, in the game's pixels and outside the
// game's node tree, so no picture the game saves and no dump ever holds it.
// Owns its fonts and its text textures.
class NoticeOverlay {
public:
    static constexpr std::uint32_t kShownMs = 2000;

    // Where a notice goes in a picture of a given size.
    struct Placement {
        SDL_Rect box{0, 0, 0, 0};
        bool withDetail = false;
        bool clear = false; // the box covers none of the rects to keep clear
    };

    // In the font file `font` (none: DejaVu Sans).
    explicit NoticeOverlay(const char* font = nullptr);
    NoticeOverlay(const NoticeOverlay&) = delete;
    NoticeOverlay& operator=(const NoticeOverlay&) = delete;
    ~NoticeOverlay();

    // Shows a notice from `nowMs` (SDL_GetTicks time) on.
    void show(std::string title, std::string detail, std::uint32_t nowMs);
    // True while a notice is up at `nowMs`.
    bool isShown(std::uint32_t nowMs) const;
    // The box of the notice now set in a picture of width x height pixels,
    // clear of every rect of `keepClear` where any place is.
    Placement place(int width, int height, const std::vector<SDL_Rect>& keepClear);
    // Draws the notice, if one is up, at `where` (from place()).
    void draw(SDL_Renderer* renderer, const Placement& where, std::uint32_t nowMs);

    // The touch areas of the running scene's buttons, in the game's pixels
    // (y down): what a notice must keep clear of.
    static std::vector<SDL_Rect> buttonAreas();

    // The title's size in points for a picture `height` pixels high: a
    // line a parent reads from across the room.
    static int titlePoints(int height);

private:
    // The fonts for a title of `points`; false when there is none.
    bool openFonts(int points);
    SDL_Point measure(TTF_Font* font, const std::string& text) const;
    // Renders the texts again when they, the renderer or the size changed.
    bool prepare(SDL_Renderer* renderer, bool withDetail);
    void freeTextures();
    void closeFonts();

    const char* m_font;
    TTF_Font* m_titleFont = nullptr;
    TTF_Font* m_detailFont = nullptr;
    int m_points = 0;
    bool m_ttfStarted = false;
    std::string m_title;
    std::string m_detail;
    std::uint32_t m_shownAt = 0;
    bool m_active = false;
    SDL_Renderer* m_renderer = nullptr;
    int m_preparedPoints = 0;
    bool m_preparedDetail = false;
    SDL_Texture* m_titleText = nullptr;
    SDL_Texture* m_detailText = nullptr;
};

} // namespace desktop
