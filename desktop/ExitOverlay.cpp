/*
 * Runs a yes/no quit question drawn over the game with SDL. After open() stores the window size
 * and shows the overlay, taps go through press() and keys through pressKey(), which turns them
 * into focus actions for act(). Each input returns an Outcome: Open while the question stands, Yes
 * or No once it is settled, and No when the overlay is closed. draw() and press() both take their
 * rectangles from buttonRect(), so what is seen is what reacts to a tap.
 */
#include "desktop/ExitOverlay.h"

#include "desktop/OverlayText.h"

#include <algorithm>

#ifndef DRESSUP_NOTICE_FONT
// Used only if the build has not already defined a font path.
#define DRESSUP_NOTICE_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace desktop {

namespace {

// Shares of the game's size: each button is a third of the width across
// and over a fifth of the height high (far above a fingertip at any size).
constexpr float kButtonWidth = 0.3f;
constexpr float kButtonHeight = 0.22f;
constexpr float kButtonGap = 0.08f;
constexpr float kButtonsTop = 0.5f;
constexpr float kQuestionAt = 0.3f;
// The ring around the button in it, in shares of the height.
constexpr float kRingWidth = 0.02f;

// The texts, in the order of m_texts.
constexpr design::texts::Text kLabels[3] = {design::texts::Text::QuitQuestion, design::texts::Text::No,
                                            design::texts::Text::Yes};

} // namespace

ExitOverlay::ExitOverlay(const design::texts::Language& language) : m_language(language)
{
    // Remembered so that the destructor calls TTF_Quit only for a start that succeeded.
    m_ttfStarted = TTF_Init() == 0;
}

ExitOverlay::~ExitOverlay()
{
    freeTexts();
    // TTF_Init counts; this only takes back our own start.
    if (m_ttfStarted)
        TTF_Quit();
}

void ExitOverlay::freeTexts()
{
    for (SDL_Texture*& texture : m_texts) {
        if (texture)
            SDL_DestroyTexture(texture);
        // Cleared so that a later call, or a text that fails to render, leaves no dangling
        // pointer.
        texture = nullptr;
    }
}

void ExitOverlay::open(int width, int height)
{
    m_open = true;
    // Every opening starts on No, so confirming straight away does not quit.
    m_focused = kNo;
    m_width = width;
    m_height = height;
}

SDL_Rect ExitOverlay::buttonRect(Button button) const
{
    // Truncates to whole pixels. At 960x640 the buttons are 288x140 with a gap of 76, so No starts
    // at x = (960 - 576 - 76) / 2 = 154 and Yes at 154 + 364 = 518, both at y = 320.
    const auto share = [](int whole, float part) { return static_cast<int>(static_cast<float>(whole) * part); };
    const int width = std::max(1, share(m_width, kButtonWidth));
    const int height = std::max(1, share(m_height, kButtonHeight));
    const int gap = share(m_width, kButtonGap);
    const int left = (m_width - 2 * width - gap) / 2;
    return {left + (button == kYes ? width + gap : 0), share(m_height, kButtonsTop), width, height};
}

ExitOverlay::Outcome ExitOverlay::answer(Button button)
{
    m_open = false;
    return button == kYes ? Outcome::Yes : Outcome::No;
}

ExitOverlay::Outcome ExitOverlay::press(int x, int y)
{
    if (!m_open)
        return Outcome::No;
    const SDL_Point at{x, y};
    for (Button button : {kNo, kYes}) {
        const SDL_Rect rect = buttonRect(button);
        if (SDL_PointInRect(&at, &rect))
            return answer(button);
    }
    // A tap beside both buttons leaves the question open.
    return Outcome::Open;
}

ExitOverlay::Outcome ExitOverlay::pressKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return act(runner::FocusInput::Action::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
        return act(runner::FocusInput::Action::PressDown);
    case SDLK_TAB:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
        return act(runner::FocusInput::Action::Next);
    default:
        return m_open ? Outcome::Open : Outcome::No;
    }
}

ExitOverlay::Outcome ExitOverlay::act(runner::FocusInput::Action action)
{
    using Action = runner::FocusInput::Action;
    if (!m_open)
        return Outcome::No;
    switch (action) {
    case Action::Back:
        return answer(kNo);
    case Action::PressDown:
        return answer(m_focused);
    // The answer was already given on the press, so the release changes nothing.
    case Action::PressUp:
        return Outcome::Open;
    case Action::Next:
    case Action::Previous:
    case Action::Up:
    case Action::Down:
        // Two buttons: every move goes to the other one.
        m_focused = m_focused == kNo ? kYes : kNo;
        return Outcome::Open;
    }
    return Outcome::Open;
}

void ExitOverlay::loadTexts(SDL_Renderer* renderer)
{
    // The textures belong to one renderer and one height; they are rebuilt only when either
    // changes, not on each frame.
    if (renderer == m_renderer && m_textsFor == m_height)
        return;
    freeTexts();
    // Recorded before the font is opened, so a font that fails to open is not tried again every
    // frame; the texts then stay null.
    m_renderer = renderer;
    m_textsFor = m_height;
    // The text is 8% of the height, at least 8: a height of 640 gives 51.
    TTF_Font* font = TTF_OpenFont(DRESSUP_NOTICE_FONT, std::max(8, m_height * 8 / 100));
    if (!font)
        return;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, m_language[kLabels[i]], SDL_Color{255, 255, 255, 255})) {
            m_texts[i] = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
        }
    }
    TTF_CloseFont(font);
}

void ExitOverlay::draw(SDL_Renderer* renderer)
{
    if (!m_open)
        return;
    loadTexts(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 20, 24, 40, 220);
    const SDL_Rect whole{0, 0, m_width, m_height};
    SDL_RenderFillRect(renderer, &whole);
    drawCentred(renderer, m_texts[0], m_width / 2, static_cast<int>(static_cast<float>(m_height) * kQuestionAt));
    const int ring = std::max(2, static_cast<int>(static_cast<float>(m_height) * kRingWidth));
    for (Button button : {kNo, kYes}) {
        const SDL_Rect rect = buttonRect(button);
        if (button == m_focused) {
            SDL_SetRenderDrawColor(renderer, 255, 214, 64, 255);
            // Filled before the button, which then covers the middle and leaves a border 2 * ring
            // wide: 24 pixels at a height of 640, where ring is 12.
            const SDL_Rect outer{rect.x - 2 * ring, rect.y - 2 * ring, rect.w + 4 * ring, rect.h + 4 * ring};
            SDL_RenderFillRect(renderer, &outer);
        }
        // No in grey-blue, Yes in red: no two alike.
        if (button == kYes)
            SDL_SetRenderDrawColor(renderer, 170, 60, 60, 255);
        else
            SDL_SetRenderDrawColor(renderer, 70, 90, 140, 255);
        SDL_RenderFillRect(renderer, &rect);
        drawCentred(renderer, m_texts[button == kYes ? 2 : 1], rect.x + rect.w / 2, rect.y + rect.h / 2);
    }
}

} // namespace desktop
