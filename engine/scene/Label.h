// A line of text.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

// A text label drawn with SDL_ttf. The font name may be a font file found
// through the search folders; anything else uses the default font (DejaVu
// Sans). Text is drawn in white and tinted by the colour.
class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // Closes every font the labels opened and takes back their start of the
    // font library (part of Engine::shutdown). Labels keep their textures;
    // the next one to render opens its font again.
    static void closeFonts();
    bool initWithText(const std::string& text, const std::string& fontName, float fontSize);
    const char* kindName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setColor(Color3B color);
    Color3B getColor() const { return m_color; }
    float getFontSize() const { return m_fontSize; }
    // Whether the font the text was drawn in lacks a glyph of it (drawn as boxes).
    bool missesGlyphs() const { return m_missesGlyphs; }

    void draw(const DrawContext& self) override;

private:
    void render();
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
    Color3B m_color;
    bool m_missesGlyphs = false;
};

} // namespace engine
