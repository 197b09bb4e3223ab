/*
 * Keeps one notice, finds it a free spot in the picture and paints it until its time is up. show()
 * stores the texts and the start time; then, for each frame, place() opens fonts to match the
 * picture's height and chooses a box, and draw() renders the texts into that box. draw() relies on
 * the fonts and m_points that the last place() left, so the two must be called in that order with
 * the same picture size. Text textures are cached between frames and thrown away when the texts,
 * the point size, the detail's presence or the renderer changes.
 */
#include "desktop/NoticeOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchAreas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#ifndef DRESSUP_NOTICE_FONT
#define DRESSUP_NOTICE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace desktop {

namespace {

// The fade takes the last 400 of the kShownMs milliseconds, so with 2000 it starts at 1600.
constexpr std::uint32_t kFadeMs = 400;
// The detail's letters against the title's, and the gap between the two.
constexpr float kDetailShare = 0.6f;
// The share of the width a shortened box at the bottom left reaches to.
constexpr float kShortShare = 0.64f;

SDL_Point textureSize(SDL_Texture* texture)
{
    SDL_Point size{0, 0};
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    // Without a texture the size stays 0 x 0, so an absent detail can be measured like any other.
    return size;
}

// Returns a texture the caller must destroy, or null when there is no font, no text or a failed
// step. An empty text is caught first because SDL_ttf reports zero width as an error.
SDL_Texture* textTexture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour)
{
    if (!font || text.empty())
        return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture holds its own copy of the pixels, so the surface goes whether or not the texture
    // was made.
    SDL_FreeSurface(surface);
    return texture;
}

// With nothing to keep clear this is true, so the first place wins. Rects that merely share an
// edge do not intersect.
bool clearOf(const SDL_Rect& box, const std::vector<SDL_Rect>& keepClear)
{
    return std::none_of(keepClear.begin(), keepClear.end(),
                        [&](const SDL_Rect& r) { return SDL_HasIntersection(&box, &r) == SDL_TRUE; });
}

} // namespace

// Only the pointer to the font's path is kept, and openFonts() reads it again at each new size:
// the string must outlive the overlay.
NoticeOverlay::NoticeOverlay(const char* font) : m_font(font ? font : DRESSUP_NOTICE_FONT)
{
    m_ttfStarted = TTF_Init() == 0;
}

NoticeOverlay::~NoticeOverlay()
{
    // Textures and fonts go before TTF_Quit, since a font must not be closed once the library has
    // shut down.
    freeTextures();
    closeFonts();
    // TTF_Init counts; this only takes back our own start.
    if (m_ttfStarted)
        TTF_Quit();
}

std::vector<SDL_Rect> NoticeOverlay::buttonAreas()
{
    std::vector<SDL_Rect> areas;
    engine::Director& director = *engine::Director::instance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene)
        return areas;
    const engine::Size win = director.getWinSize();
    for (const auto& entry : engine::TouchAreas::of(*scene, engine::Rect(0, 0, win.width, win.height))) {
        // Two opposite corners are converted and then sorted with min and max, because the view's
        // y may run the other way from the scene's.
        const engine::Vec2 a = director.sceneToView({entry.area.minX(), entry.area.minY()});
        const engine::Vec2 b = director.sceneToView({entry.area.maxX(), entry.area.maxY()});
        // Rounded outwards so that no part of a button is lost: edges at 10.4 and 20.2 become 10
        // and 21, a width of 11.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
        areas.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return areas;
}

// A height of 640 gives 49 points; 200 would give 15 and is raised to 24, and 1080 would give 83
// and is held at 72.
int NoticeOverlay::titlePoints(int height)
{
    return std::clamp(height / 13, 24, 72);
}

void NoticeOverlay::closeFonts()
{
    for (TTF_Font** font : {&m_titleFont, &m_detailFont}) {
        if (*font)
            TTF_CloseFont(*font);
        *font = nullptr;
    }
    // Zero matches no size from titlePoints(), so the next openFonts() really opens.
    m_points = 0;
}

bool NoticeOverlay::openFonts(int points)
{
    if (!m_ttfStarted)
        return false;
    // A size that failed to open is remembered too, so a missing font file is not tried again on
    // every frame.
    if (points == m_points)
        return m_titleFont != nullptr;
    closeFonts();
    m_points = points;
    m_titleFont = TTF_OpenFont(m_font, points);
    m_detailFont = TTF_OpenFont(m_font, std::max(12, static_cast<int>(float(points) * kDetailShare)));
    // The style is set before anything is measured, as bold letters can be wider than plain ones.
    if (m_titleFont)
        TTF_SetFontStyle(m_titleFont, TTF_STYLE_BOLD);
    return m_titleFont != nullptr;
}

SDL_Point NoticeOverlay::measure(TTF_Font* font, const std::string& text) const
{
    SDL_Point size{0, 0};
    if (font && !text.empty() && TTF_SizeUTF8(font, text.c_str(), &size.x, &size.y) != 0)
        size = {0, 0};
    return size;
}

void NoticeOverlay::freeTextures()
{
    for (SDL_Texture** texture : {&m_titleText, &m_detailText}) {
        if (*texture)
            SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
    // Forgetting the prepared size makes the next prepare() render again, even if the point size
    // has not changed.
    m_preparedPoints = 0;
}

void NoticeOverlay::show(std::string title, std::string detail, std::uint32_t nowMs)
{
    m_title = std::move(title);
    m_detail = std::move(detail);
    m_shownAt = nowMs;
    m_active = true;
    freeTextures();
}

bool NoticeOverlay::isShown(std::uint32_t nowMs) const
{
    // The unsigned difference stays right when the millisecond counter wraps round to 0 during a
    // notice.
    return m_active && nowMs - m_shownAt < kShownMs;
}

NoticeOverlay::Placement NoticeOverlay::place(int width, int height, const std::vector<SDL_Rect>& keepClear)
{
    Placement where;
    // Without a title font the box keeps its zero width, which draw() takes as nothing to paint.
    if (!openFonts(titlePoints(height)))
        return where;
    const int pad = m_points / 2;
    const int margin = m_points / 2;
    const SDL_Point title = measure(m_titleFont, m_title);
    const SDL_Point detail = measure(m_detailFont, m_detail);
    // The detail only where both fit on one line inside the picture's margins.
    const int both = title.x + pad + detail.x + 2 * pad;
    where.withDetail = detail.x > 0 && both <= width - 2 * margin;
    // In a 960 x 640 picture pad and margin are 24. A title 300 wide and a detail 200 wide need
    // 300 + 24 + 200 + 48 = 572, within the 912 available, so both are shown.
    const int boxW = std::min(width - 2 * margin, where.withDetail ? both : title.x + 2 * pad);
    const int boxH = title.y + 2 * pad;
    const int bottom = height - margin - boxH;
    const int centre = (width - boxW) / 2;
    // A long title may be made smaller to stay at the bottom, beside the
    // buttons of the bottom right corner, before it goes over the animal.
    const int shortW = std::min(boxW, static_cast<int>(float(width) * kShortShare) - margin);
    // The order is the preference. For a 748 wide box in a 960 wide picture, the shortened place
    // is 614 - 24 = 590 wide.
    const SDL_Rect places[] = {
        {margin, bottom, boxW, boxH},                   // bottom left
        {centre, bottom, boxW, boxH},                   // bottom middle
        {width - margin - boxW, bottom, boxW, boxH},    // bottom right
        {margin, bottom, shortW, boxH},                 // bottom left, the text smaller
        {centre, margin, boxW, boxH},                   // top middle
        {centre, (height - boxH) / 2, boxW, boxH},      // the middle
    };
    where.box = places[0];
    for (const SDL_Rect& box : places)
        if (clearOf(box, keepClear)) {
            where.box = box;
            where.clear = true;
            // When every place covers something, the box stays at the bottom left and clear stays
            // false.
            break;
        }
    return where;
}

bool NoticeOverlay::prepare(SDL_Renderer* renderer, bool withDetail)
{
    // A texture can be drawn only by the renderer it was created with.
    if (renderer != m_renderer) {
        freeTextures();
        m_renderer = renderer;
    }
    if (m_preparedPoints == m_points && m_preparedDetail == withDetail)
        return m_titleText != nullptr;
    freeTextures();
    // The key is stored before rendering, so a text that fails to render is not tried again each
    // frame.
    m_preparedPoints = m_points;
    m_preparedDetail = withDetail;
    m_titleText = textTexture(renderer, m_titleFont, m_title, SDL_Color{255, 255, 255, 255});
    if (withDetail)
        m_detailText = textTexture(renderer, m_detailFont, m_detail, SDL_Color{220, 220, 230, 255});
    return m_titleText != nullptr;
}

void NoticeOverlay::draw(SDL_Renderer* renderer, const Placement& where, std::uint32_t nowMs)
{
    if (!isShown(nowMs)) {
        m_active = false;
        return;
    }
    if (where.box.w <= 0 || !prepare(renderer, where.withDetail))
        return;
    // At least 1 here, since isShown() has just held. After 1800 ms it is 200, the fade is 0.5 and
    // the box's alpha 225 becomes 112.
    const std::uint32_t left = kShownMs - (nowMs - m_shownAt);
    const float fade = left < kFadeMs ? float(left) / float(kFadeMs) : 1.0f;
    const auto alpha = [fade](int full) { return static_cast<Uint8>(float(full) * fade); };

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, alpha(225));
    SDL_RenderFillRect(renderer, &where.box);
    const SDL_Point title = textureSize(m_titleText);
    const SDL_Point detail = textureSize(m_detailText);
    const int pad = m_points / 2;
    // Widths come from the finished textures; pad is the gap between title and detail and counts
    // only when there is a detail.
    const int textW = title.x + (m_detailText ? pad + detail.x : 0);
    // Too long for the box (a picture narrower than the title): shrunk to fit.
    const float fit = std::min(1.0f, float(where.box.w - 2 * pad) / float(std::max(1, textW)));
    // Centres the shrunk line in the box. With 590 - 48 = 542 pixels for a title of 700, fit is
    // about 0.77.
    const int x = where.box.x + (where.box.w - int(float(textW) * fit)) / 2;
    const int middle = where.box.y + where.box.h / 2;
    SDL_Rect titleAt{x, middle - int(float(title.y) * fit) / 2, int(float(title.x) * fit), int(float(title.y) * fit)};
    SDL_SetTextureAlphaMod(m_titleText, alpha(255));
    SDL_RenderCopy(renderer, m_titleText, nullptr, &titleAt);
    if (m_detailText) {
        // The gap shrinks with the text, and the detail is centred on the same middle line as the
        // title despite its smaller letters.
        SDL_Rect detailAt{titleAt.x + titleAt.w + int(float(pad) * fit), middle - int(float(detail.y) * fit) / 2,
                          int(float(detail.x) * fit), int(float(detail.y) * fit)};
        SDL_SetTextureAlphaMod(m_detailText, alpha(255));
        SDL_RenderCopy(renderer, m_detailText, nullptr, &detailAt);
    }
}

} // namespace desktop
