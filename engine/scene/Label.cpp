// Label: one line of text rendered with SDL_ttf into a texture.
#include "engine/scene/Label.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <utility>

namespace engine {

namespace {

constexpr const char* kDefaultFontName = "DejaVuSans.ttf";

// Open fonts by (path, point size), kept until closeAll(), and the font
// library start they were opened under. Never destroyed: fonts are closed
// at a defined point (Engine::shutdown), not by a static destructor that
// may run after the library has quit.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool started = false; // our own TTF_Init; the library counts starts
    bool failed = false;  // the start failed and was logged

    static FontCache& shared()
    {
        static FontCache* cache = new FontCache();
        return *cache;
    }

    bool ready()
    {
        if (started)
            return true;
        if (TTF_Init() == 0)
            return started = true;
        if (!failed)
            log("engine: could not start the font renderer: %s", TTF_GetError());
        failed = true;
        return false;
    }

    void closeAll()
    {
        for (auto& entry : fonts)
            TTF_CloseFont(entry.second);
        fonts.clear();
        if (started)
            TTF_Quit();
        started = false;
    }
};

bool fontsReady()
{
    return FontCache::shared().ready();
}

// The default font: the file found when the engine was configured, else a
// copy in the search folders.
std::string defaultFontPath()
{
#ifdef ENGINE_DEFAULT_FONT_FILE
    if (FileUtils::shared()->isFileExist(ENGINE_DEFAULT_FONT_FILE))
        return ENGINE_DEFAULT_FONT_FILE;
#endif
    return FileUtils::shared()->fullPathForFilename(kDefaultFontName);
}

TTF_Font* openFont(const std::string& path, int points)
{
    FontCache& cache = FontCache::shared();
    if (path.empty())
        return nullptr;
    auto key = std::make_pair(path, points);
    auto it = cache.fonts.find(key);
    if (it != cache.fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (font)
        cache.fonts.emplace(std::move(key), font);
    return font;
}

// Whether `font` lacks a glyph of a character of the UTF-8 `text`.
bool lacksGlyphs(TTF_Font* font, const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        Uint32 code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        if (code >= 0x20 && !TTF_GlyphIsProvided32(font, code))
            return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// The font for characters the default one lacks (Chinese): the one
// fontconfig named when the engine was configured; null when none.
TTF_Font* fallbackFont(int points)
{
#ifdef ENGINE_FALLBACK_FONT_FILE
    if (FileUtils::shared()->isFileExist(ENGINE_FALLBACK_FONT_FILE))
        return openFont(ENGINE_FALLBACK_FONT_FILE, points);
#endif
    (void)points;
    return nullptr;
}

// The font named `fontName` when it is a readable font file, else the
// default, or the fallback font where the default lacks a glyph of `text`.
TTF_Font* fontFor(const std::string& fontName, float size, const std::string& text)
{
    if (!fontsReady())
        return nullptr;
    const int points = std::max(1, int(std::lround(size)));
    if (!fontName.empty()) {
        if (TTF_Font* font = openFont(FileUtils::shared()->fullPathForFilename(fontName), points))
            return font;
    }
    TTF_Font* font = openFont(defaultFontPath(), points);
    if (font && lacksGlyphs(font, text))
        if (TTF_Font* fallback = fallbackFont(points))
            return fallback;
    if (!font) {
        static bool logged = false;
        if (!logged)
            log("engine: no default font \"%s\" found", kDefaultFontName);
        logged = true;
    }
    return font;
}

} // namespace

void Label::closeFonts()
{
    FontCache::shared().closeAll();
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return createAutoreleased<Label>(&Label::initWithText, text, fontName, fontSize);
}

bool Label::initWithText(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!Sprite::init())
        return false;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == m_text)
        return;
    m_text = text;
    render();
}

void Label::setColor(Color3B color)
{
    if (color == m_color)
        return;
    m_color = color;
    render();
}

void Label::draw(const DrawContext& self)
{
    Sprite::draw(self);
}

void Label::render()
{
    TTF_Font* font = fontFor(m_fontName, m_fontSize, m_text);
    m_missesGlyphs = font && lacksGlyphs(font, m_text);
    if (!font) {
        setTexture(nullptr);
        return;
    }
    // Blended text in the colour itself equals white text tinted by it, and
    // saves a colour modulation at every draw.
    SDL_Surface* surface = m_text.empty()
                               ? nullptr
                               : TTF_RenderUTF8_Blended(font, m_text.c_str(),
                                                        SDL_Color{m_color.r, m_color.g, m_color.b, 255});
    if (!surface) {
        setTexture(nullptr);
        setContentSize(Size(0, float(TTF_FontHeight(font))));
        return;
    }
    setTexture(Texture::createWithSurface(surface));
}

} // namespace engine
