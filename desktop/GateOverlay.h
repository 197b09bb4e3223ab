// The grown-up gate the runner puts before an e-mail leaves the game.
#pragma once

#include "desktop/GateQuestion.h"
#include "design/texts/Languages.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace desktop {

// A multiplication in words over the dimmed game, a keypad of the digits
// and a Cancel key (a cross). Right digits pass the gate; wrong ones bring another
// question; Cancel (or Escape) closes it. It is drawn by the window loop
// after the game's frame, in the game's pixels (so mouse events, in the
// same pixels, land on its keys), outside the game's node tree: no saved
// picture and no dump holds it. Owns its fonts and text textures.
class GateOverlay {
public:
    enum class Outcome { Open, Passed, Cancelled };

    // Asks in `language`, kept by reference (the tables are constant).
    explicit GateOverlay(const design::texts::Language& language = design::texts::kEnglishLanguage);
    GateOverlay(const GateOverlay&) = delete;
    GateOverlay& operator=(const GateOverlay&) = delete;
    ~GateOverlay();

    // Opens the gate with a question from `seed` over a game of width x height pixels.
    void open(std::uint32_t seed, int width, int height);
    bool isOpen() const { return m_question.has_value(); }
    const GateQuestion* question() const { return m_question ? &*m_question : nullptr; }
    // Counts the questions asked: a new one after every wrong entry.
    int questionsAsked() const { return m_asked; }

    // A press at game pixel (x, y): a digit, Cancel or nothing.
    Outcome press(int x, int y);
    // A key: the digits (top row and keypad) and Escape (Cancel).
    Outcome pressKey(SDL_Keycode key);

    // Where a key lies (0 to 9, or kCancel), in game pixels.
    static constexpr int kCancel = 10;
    SDL_Rect keyRect(int key) const;
    // Draws the gate into the renderer, which draws in the game's pixels.
    void draw(SDL_Renderer* renderer);

private:
    Outcome typeDigit(int digit);
    Outcome close(Outcome outcome);
    SDL_Texture* label(SDL_Renderer* renderer, const std::string& text, bool large);
    void drawText(SDL_Renderer* renderer, const std::string& text, bool large, int centreX, int centreY);
    void freeLabels();

    std::optional<GateQuestion> m_question;
    const design::texts::Language& m_language;
    std::uint32_t m_seed = 0;
    int m_asked = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_ttfStarted = false;
    TTF_Font* m_large = nullptr;
    TTF_Font* m_small = nullptr;
    int m_fontsFor = 0; // the height the fonts are sized for
    SDL_Renderer* m_renderer = nullptr;
    std::map<std::string, SDL_Texture*> m_labels;
};

} // namespace desktop
