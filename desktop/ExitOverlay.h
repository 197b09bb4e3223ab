// The question before the game's window closes, drawn over the game.
#pragma once

#include "design/texts/Languages.h"
#include "runner/FocusInput.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>

namespace desktop {

// "Do you want to quit?" (in the player's language) over the dimmed game with two big buttons, No on
// the left and Yes on the right, answered by the mouse or a finger, the
// keyboard and a game controller alike. The ring starts on No and moves
// between the two (Tab, the arrows, the D-pad and the stick); Enter, Space
// and A press the button in the ring; Escape and B answer No. A child
// mashing keys or buttons therefore plays on: Yes takes a move to it and a
// press, or a click on it. Drawn by the window loop after the game's
// frame, in the game's pixels, outside the game's node tree (no saved
// picture and no dump holds it). Owns its font and text textures.
class ExitOverlay {
public:
    enum class Outcome { Open, Yes, No };
    enum Button { kNo = 0, kYes = 1 };

    // Asks in `language`, kept by reference (the tables are constant).
    explicit ExitOverlay(const design::texts::Language& language = design::texts::kEnglishLanguage);
    ExitOverlay(const ExitOverlay&) = delete;
    ExitOverlay& operator=(const ExitOverlay&) = delete;
    ~ExitOverlay();

    // Opens the question over a game of width x height pixels, the ring on No.
    void open(int width, int height);
    bool isOpen() const { return m_open; }
    // The button in the ring.
    Button focused() const { return m_focused; }

    // A press at game pixel (x, y): on a button it answers, elsewhere nothing.
    Outcome press(int x, int y);
    // A key going down (repeats are the caller's to drop).
    Outcome pressKey(SDL_Keycode key);
    // A focus action, as a controller's (runner::PadInput) or a switch's.
    Outcome act(runner::FocusInput::Action action);

    // The question's words.
    const char* question() const { return m_language[design::texts::Text::QuitQuestion]; }
    // Where a button lies, in game pixels.
    SDL_Rect buttonRect(Button button) const;
    // Draws the question into the renderer, which draws in the game's pixels.
    void draw(SDL_Renderer* renderer);

private:
    Outcome answer(Button button);
    void loadTexts(SDL_Renderer* renderer);
    void freeTexts();

    const design::texts::Language& m_language;
    bool m_open = false;
    Button m_focused = kNo;
    int m_width = 0;
    int m_height = 0;
    bool m_ttfStarted = false;
    SDL_Renderer* m_renderer = nullptr;
    int m_textsFor = 0; // the height the texts are made for
    // The question, "No" and "Yes".
    std::array<SDL_Texture*, 3> m_texts{};
};

} // namespace desktop
