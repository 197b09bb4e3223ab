#include "desktop/NoticeOverlay.h"

#include <algorithm>
#include <utility>

#ifndef DRESSUP_NOTICE_FONT
#define DRESSUP_NOTICE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace desktop {

namespace {

constexpr int kTitlePoints = 20;
constexpr int kDetailPoints = 14;
constexpr int kPadding = 12;
constexpr int kMargin = 24;
constexpr std::uint32_t kFadeMs = 400;
// The share of the window's width the box may reach to, from the left.
constexpr float kWidthShare = 0.66f;

// A path shortened from the front ("...folder/name") until it fits.
std::string fitted(TTF_Font* font, std::string text, int maxWidth)
{
    int width = 0;
    while (TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0 && width > maxWidth) {
        auto slash = text.find('/', text.rfind("...", 0) == 0 ? 4 : 1);
        if (slash == std::string::npos)
            break;
        text = "..." + text.substr(slash);
    }
    return text;
}

// `text` as a texture; wrapped into lines when wider than `maxWidth`.
SDL_Texture* textTexture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour,
                         int maxWidth)
{
    if (!font || text.empty())
        return nullptr;
    int width = 0;
    const bool wide = TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0 && width > maxWidth;
    SDL_Surface* surface = wide ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, Uint32(maxWidth))
                                : TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Point textureSize(SDL_Texture* texture)
{
    SDL_Point size{0, 0};
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
}

} // namespace

NoticeOverlay::NoticeOverlay(const char* font)
{
    if (!font)
        font = DRESSUP_NOTICE_FONT;
    m_ttfStarted = TTF_Init() == 0;
    if (!m_ttfStarted)
        return;
    m_titleFont = TTF_OpenFont(font, kTitlePoints);
    m_detailFont = TTF_OpenFont(font, kDetailPoints);
    if (m_titleFont)
        TTF_SetFontStyle(m_titleFont, TTF_STYLE_BOLD);
}

NoticeOverlay::~NoticeOverlay()
{
    freeTextures();
    for (TTF_Font* font : {m_titleFont, m_detailFont}) {
        if (font)
            TTF_CloseFont(font);
    }
    // TTF_Init counts; this only takes back our own start.
    if (m_ttfStarted)
        TTF_Quit();
}

void NoticeOverlay::freeTextures()
{
    for (SDL_Texture** texture : {&m_titleText, &m_detailText}) {
        if (*texture)
            SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
    m_preparedFor = -1;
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
    return m_active && nowMs - m_shownAt < kShownMs;
}

bool NoticeOverlay::prepare(SDL_Renderer* renderer, int maxWidth)
{
    if (renderer != m_renderer) {
        freeTextures();
        m_renderer = renderer;
    }
    if (m_preparedFor == maxWidth)
        return m_titleText != nullptr;
    freeTextures();
    m_preparedFor = maxWidth;
    m_titleText = textTexture(renderer, m_titleFont, m_title, SDL_Color{255, 255, 255, 255}, maxWidth);
    if (m_detailFont)
        m_detailText = textTexture(renderer, m_detailFont, fitted(m_detailFont, m_detail, maxWidth),
                                   SDL_Color{220, 220, 230, 255}, maxWidth);
    return m_titleText != nullptr;
}

void NoticeOverlay::draw(SDL_Renderer* renderer, int width, int height, std::uint32_t nowMs)
{
    if (!isShown(nowMs)) {
        m_active = false;
        return;
    }
    // The box keeps to the left of the window's bottom: the display scene's
    // Mail button sits in the bottom right corner, from 68% of the width on
    // at any window size (its corner layer is fitted to the design's 480 x 320).
    const int boxRight = static_cast<int>(static_cast<float>(width) * kWidthShare);
    const int room = std::max(1, boxRight - kMargin - 2 * kPadding);
    if (!prepare(renderer, room))
        return;
    const SDL_Point title = textureSize(m_titleText);
    const SDL_Point detail = textureSize(m_detailText);
    const int boxW = std::min(std::max(1, boxRight - kMargin), std::max(title.x, detail.x) + 2 * kPadding);
    const int boxH = title.y + detail.y + 2 * kPadding + (detail.y ? kPadding / 2 : 0);
    const SDL_Rect box{kMargin, height - kMargin - boxH, boxW, boxH};

    const std::uint32_t left = kShownMs - (nowMs - m_shownAt);
    const float fade = left < kFadeMs ? float(left) / float(kFadeMs) : 1.0f;
    const auto alpha = [fade](int full) { return static_cast<Uint8>(float(full) * fade); };

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, alpha(215));
    SDL_RenderFillRect(renderer, &box);
    SDL_Rect titleAt{box.x + (boxW - title.x) / 2, box.y + kPadding, title.x, title.y};
    SDL_SetTextureAlphaMod(m_titleText, alpha(255));
    SDL_RenderCopy(renderer, m_titleText, nullptr, &titleAt);
    if (m_detailText) {
        SDL_Rect detailAt{box.x + (boxW - detail.x) / 2, titleAt.y + title.y + kPadding / 2, detail.x, detail.y};
        SDL_SetTextureAlphaMod(m_detailText, alpha(255));
        SDL_RenderCopy(renderer, m_detailText, nullptr, &detailAt);
    }
}

} // namespace desktop
