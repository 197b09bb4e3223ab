/*
 * Puts a question over the game and takes input until it is answered or cancelled. The presence of
 * m_question is the open state: open() fills it, and close() empties it while passing the outcome
 * on to the caller. Mouse and keyboard input meet in typeDigit() and close(), and press() tests
 * the same keyRect() rectangles that draw() paints. Text is rendered when first drawn and then
 * kept in m_labels until the renderer or the game's height changes.
 */
#include "desktop/GateOverlay.h"

#include "desktop/LanguageChoice.h"
#include "desktop/OverlayText.h"

#include <algorithm>

#ifndef DRESSUP_NOTICE_FONT
#define DRESSUP_NOTICE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace desktop {

namespace {

// The keypad's rows, top first: digits, then Cancel, 0 and an empty place.
constexpr int kKeypad[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {GateOverlay::kCancel, 0, -1}};

// Shares of the game's height.
constexpr float kKeyShare = 0.14f;
constexpr float kGapShare = 0.015f;
// Four rows of 0.14 and three gaps of 0.015 below this top end at 0.905 of the height, so the
// keypad fits whatever the height.
constexpr float kKeypadTop = 0.3f;
constexpr float kQuestionAt = 0.12f;
constexpr float kTypedAt = 0.22f;

} // namespace

GateOverlay::GateOverlay(const design::texts::Language& language) : m_language(language)
{
    m_ttfStarted = TTF_Init() == 0;
}

// Fonts have to be closed while the font library is still running, so TTF_Quit comes last.
GateOverlay::~GateOverlay()
{
    freeLabels();
    for (TTF_Font* font : {m_large, m_small}) {
        if (font)
            TTF_CloseFont(font);
    }
    // TTF_Init counts; this only takes back our own start.
    if (m_ttfStarted)
        TTF_Quit();
}

void GateOverlay::freeLabels()
{
    for (auto& [text, texture] : m_labels) {
        // A label that could not be rendered is stored as null.
        if (texture)
            SDL_DestroyTexture(texture);
    }
    m_labels.clear();
}

void GateOverlay::open(std::uint32_t seed, int width, int height)
{
    m_seed = seed;
    // Replaces a question that is still open, together with the digits typed into it.
    m_question.emplace(seed);
    ++m_asked;
    m_width = width;
    m_height = height;
}

SDL_Rect GateOverlay::keyRect(int key) const
{
    // For a game of 800 x 600 the side is 84, the gap 9, the left edge (800 - 252 - 18) / 2 = 265
    // and the top 180; key 5, in row 1 and column 1, then lies at (358, 273).
    const int side = std::max(1, static_cast<int>(static_cast<float>(m_height) * kKeyShare));
    const int gap = static_cast<int>(static_cast<float>(m_height) * kGapShare);
    const int left = (m_width - 3 * side - 2 * gap) / 2;
    const int top = static_cast<int>(static_cast<float>(m_height) * kKeypadTop);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (kKeypad[row][column] == key)
                return {left + column * (side + gap), top + row * (side + gap), side, side};
        }
    }
    // An unknown key gets an empty rectangle, which contains no point.
    return {0, 0, 0, 0};
}

GateOverlay::Outcome GateOverlay::close(Outcome outcome)
{
    m_question.reset();
    return outcome;
}

// Needs an open question; press() and pressKey() check that first.
GateOverlay::Outcome GateOverlay::typeDigit(int digit)
{
    switch (m_question->type(digit)) {
    case GateQuestion::Entry::Right:
        return close(Outcome::Passed);
    case GateQuestion::Entry::Wrong:
        // Another question, not another try at the same one.
        m_seed = m_seed * 747796405U + 2891336453U;
        // The next seed follows from the last one alone, with unsigned wraparound, so one opening
        // seed leads to the same series of questions. The new object also starts with no digits
        // typed.
        m_question.emplace(m_seed);
        ++m_asked;
        return Outcome::Open;
    case GateQuestion::Entry::Incomplete:
        break;
    }
    return Outcome::Open;
}

GateOverlay::Outcome GateOverlay::press(int x, int y)
{
    // Input to a closed gate reports Cancelled, never Passed.
    if (!m_question)
        return Outcome::Cancelled;
    const SDL_Point at{x, y};
    // Runs through the digits and Cancel; a press in a gap or on the empty place matches none and
    // leaves the gate open.
    for (int key = 0; key <= kCancel; ++key) {
        const SDL_Rect rect = keyRect(key);
        if (!SDL_PointInRect(&at, &rect))
            continue;
        return key == kCancel ? close(Outcome::Cancelled) : typeDigit(key);
    }
    return Outcome::Open;
}

GateOverlay::Outcome GateOverlay::pressKey(SDL_Keycode key)
{
    if (!m_question)
        return Outcome::Cancelled;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return close(Outcome::Cancelled);
    if (key >= SDLK_0 && key <= SDLK_9)
        return typeDigit(key - SDLK_0);
    // SDL numbers the keypad keys from 1 to 9 with 0 after them, so 1 is added here and zero needs
    // its own test.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return typeDigit(key - SDLK_KP_1 + 1);
    if (key == SDLK_KP_0)
        return typeDigit(0);
    return Outcome::Open;
}

SDL_Texture* GateOverlay::label(SDL_Renderer* renderer, const std::string& text, bool large)
{
    // Textures belong to one renderer and the fonts to one height, so a change of either discards
    // both. The first call comes through here as well and opens the fonts.
    if (renderer != m_renderer || m_fontsFor != m_height) {
        freeLabels();
        for (TTF_Font** font : {&m_large, &m_small}) {
            if (*font)
                TTF_CloseFont(*font);
        }
        const char* font = LanguageChoice::overlayFont(m_language);
        m_large = TTF_OpenFont(font, std::max(8, m_height * 7 / 100));
        m_small = TTF_OpenFont(font, std::max(8, m_height * 4 / 100));
        m_renderer = renderer;
        m_fontsFor = m_height;
    }
    // The prefix keeps the two sizes of one text apart: a large 7 is stored under "L7", a small
    // one under "S7".
    const std::string key = (large ? "L" : "S") + text;
    if (auto found = m_labels.find(key); found != m_labels.end())
        return found->second;
    TTF_Font* font = large ? m_large : m_small;
    SDL_Texture* texture = nullptr;
    const int wrap = std::max(1, m_width * 9 / 10);
    if (SDL_Surface* surface =
            font ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap))
                 : nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    // A failure is stored too, so a missing font or glyph surface is not tried again on each
    // frame.
    m_labels[key] = texture;
    return texture;
}

void GateOverlay::drawText(SDL_Renderer* renderer, const std::string& text, bool large, int centreX, int centreY)
{
    drawCentred(renderer, text.empty() ? nullptr : label(renderer, text, large), centreX, centreY);
}

void GateOverlay::draw(SDL_Renderer* renderer)
{
    if (!m_question)
        return;
    // Without blending the alpha of 235 would be ignored and the game behind would vanish
    // completely.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 24, 40, 235);
    const SDL_Rect whole{0, 0, m_width, m_height};
    SDL_RenderFillRect(renderer, &whole);
    const int middle = m_width / 2;
    drawText(renderer, m_question->sentence(m_language), false, middle,
             static_cast<int>(static_cast<float>(m_height) * kQuestionAt));
    const std::string typed = m_question->typed();
    // The underscore marks where the next digit goes: "_" at first, "5_" after a 5.
    drawText(renderer, typed.empty() ? "_" : typed + "_", true, middle,
             static_cast<int>(static_cast<float>(m_height) * kTypedAt));
    for (int key = 0; key <= kCancel; ++key) {
        const SDL_Rect rect = keyRect(key);
        if (key == kCancel)
            SDL_SetRenderDrawColor(renderer, 150, 60, 60, 255);
        else
            SDL_SetRenderDrawColor(renderer, 70, 90, 140, 255);
        SDL_RenderFillRect(renderer, &rect);
        drawText(renderer, key == kCancel ? "\u2715" : std::to_string(key), true, rect.x + rect.w / 2,
                 rect.y + rect.h / 2);
    }
}

} // namespace desktop
