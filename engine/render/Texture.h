// A picture the renderer can draw.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class RenderDevice;

// A texture: the picture's pixels kept in memory (so it can be re-created on
// a new drawing surface) and its device copies, made on first draw and
// freed with the texture. Owned by the texture cache (for pictures from
// files) or by whoever created it; sprites retain the texture they show.
class Texture : public Object {
public:
    // Takes ownership of `surface` (any format; converted to ARGB8888);
    // autoreleased. Null (the surface freed) when it cannot be converted.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& file = {});
    // Decodes the PNG picture at `fullPath` (autoreleased); null when it is
    // missing, unreadable, not a PNG or too large (Image::loadFromFile).
    // `name` is the file name it is known by; `density` its pixels per
    // point (see setDensity).
    static Texture* createFromFile(const std::string& fullPath, const std::string& name, float density = 1);
    // A picture's pixels decoded from its file: ARGB8888 words in packed
    // rows, in memory from SDL_malloc (freed with SDL_free, or handed to a
    // texture). Plain memory: a worker thread makes it without calling on
    // SDL's surfaces, which are made on the drawing thread.
    struct Pixels {
        std::uint8_t* words = nullptr;
        int width = 0;
        int height = 0;
        bool translucent = false; // some pixel is not fully opaque
        std::size_t bytes() const { return std::size_t(width) * std::size_t(height) * 4; }
    };
    // The pixels of the picture file at `fullPath`, decoded straight into
    // the textures' format; none (null words) as for createFromFile. Any
    // thread; `quiet` as in Image::decodeFile.
    static Pixels decodeFile(const std::string& fullPath, bool quiet);
    // The placeholder for a missing picture `name`: a magenta checker (autoreleased).
    static Texture* createPlaceholder(const std::string& name);
    ~Texture() override;

    // Size in points: the pixels over the density, each side rounded to a
    // whole point (a denser picture of a w x h point design was painted at
    // the nearest whole pixels, so it keeps its w x h points).
    Size getContentSize() const;
    int pixelsWide() const;
    int pixelsHigh() const;
    // Pixels per point: 1 for a picture drawn one pixel a point, more for a
    // denser picture of the same design, which shows at the same size in
    // points and is drawn from its own pixels. Values below 1 are taken as 1.
    float density() const;
    void setDensity(float density);
    // The file this texture was loaded from ("" for textures made in memory).
    const std::string& fileName() const;
    // True for the placeholder shown in place of a missing or unreadable picture.
    bool isPlaceholder() const;
    // True when some pixel is not fully opaque.
    bool hasAlpha() const;
    SDL_Surface* surface() const;

    // Replaces the pixels (takes ownership) and drops every device copy.
    void replaceSurface(SDL_Surface* surface);
    // Drops device copies (they are made again on the next draw).
    void releaseDeviceCopies();

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    Texture();
    // As createWithSurface, but the caller owns the one reference.
    static Texture* make(SDL_Surface* surface, const std::string& file);
    // A texture (autoreleased) on `pixels`, which it takes (freed on failure).
    static Texture* adopt(Pixels pixels, const std::string& name, float density);
    std::unique_ptr<Impl> m_impl;
    friend class TextureCache;
};

} // namespace engine
