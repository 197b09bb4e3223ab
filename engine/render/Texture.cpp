// Texture: pixels kept in memory as ARGB8888, device copies made on demand.
#include "engine/render/Texture.h"

#include "engine/render/Image.h"
#include "engine/services/Log.h"
#include "engine/render/RenderInternal.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Holds each picture as an ARGB8888 surface in memory, from which the copies on render devices can
// be dropped at any time. Pictures come in two ways: make() takes a surface, converts it if needed
// and scans it for alpha, while decodeFile() and adopt() wrap decoded memory without copying it
// and take the alpha answer from the decoder. Changing the surface drops the device copies, since
// they hold the old pixels.
constexpr int kPlaceholderSize = 64;
// The 64 pixel side divides into 8 squares of 8 pixels.
constexpr int kPlaceholderSquare = 8;

// Converts to ARGB8888 (taking ownership of `surface`); null on failure.
SDL_Surface* toArgb(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The source is freed whether or not the conversion worked, so the caller must not touch it
    // after this call.
    SDL_FreeSurface(surface);
    return converted;
}

bool anyTranslucentPixel(SDL_Surface* surface)
{
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    bool found = false;
    for (int y = 0; y < surface->h && !found; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Alpha is the top byte: 0x80FF0000 gives 0x80 and ends the search, 0xFFFF0000 gives
            // 0xFF and goes on.
            if ((row[x] >> 24) != 0xFF) {
                found = true;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return found;
}

} // namespace

void Texture::Impl::dropAllCopies()
{
    // Each pass looks up the cache of the last entry, which is sure to be found, so one copy goes
    // every time and the loop ends.
    while (!copies.empty())
        dropCopiesOn(copies.back().cache);
}

void Texture::Impl::dropCopiesOn(CopyCache* cache)
{
    auto it = std::find_if(copies.begin(), copies.end(),
                           [cache](const DeviceCopy& c) { return c.cache == cache; });
    if (it == copies.end())
        return;
    // The cache releases the copy through a reference into the vector, so the entry can be erased
    // only afterwards.
    cache->release(*this, *it);
    copies.erase(it);
}

Texture::Texture() : m_impl(std::make_unique<Impl>()) {}

Texture::~Texture()
{
    // Copies go first, while the Impl handed to their caches is still whole. SDL does not free
    // pixels that a surface was made over, so ownPixels is freed separately, after the surface
    // that points into it.
    m_impl->dropAllCopies();
    SDL_FreeSurface(m_impl->surface);
    SDL_free(m_impl->ownPixels);
}

Texture* Texture::make(SDL_Surface* surface, const std::string& file)
{
    SDL_Surface* argb = toArgb(surface);
    if (!argb)
        return nullptr;
    auto* texture = new Texture();
    // Set before replaceSurface(), which names the file in its log line when a conversion fails.
    texture->m_impl->file = file;
    texture->replaceSurface(argb);
    return texture;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& file)
{
    Texture* texture = make(surface, file);
    if (texture)
        texture->autorelease();
    return texture;
}

// The words returned belong to the caller, who passes them to adopt() or frees them with SDL_free.
// An empty path or a failed decode gives a Pixels without words.
Texture::Pixels Texture::decodeFile(const std::string& fullPath, bool quiet)
{
    Pixels pixels;
    if (fullPath.empty())
        return pixels;
    const auto into = [&pixels](int width, int height) -> std::uint8_t* {
        pixels.width = width;
        pixels.height = height;
        pixels.words = static_cast<std::uint8_t*>(SDL_malloc(pixels.bytes()));
        return pixels.words;
    };
    if (!Image::decodeFile(fullPath, Image::Layout::Argb32, into, quiet, &pixels.translucent)) {
        // Decoding can fail before or after the buffer was made; SDL_free does nothing on null, so
        // both cases end here.
        SDL_free(pixels.words);
        return Pixels{};
    }
    return pixels;
}

// Takes over pixels.words in every case: they are freed here when no surface can be made, and
// otherwise live as long as the texture or until another surface replaces this one.
Texture* Texture::adopt(Pixels pixels, const std::string& name, float density)
{
    SDL_Surface* argb = pixels.words ? SDL_CreateRGBSurfaceWithFormatFrom(pixels.words, pixels.width, pixels.height, 32,
                                                                         pixels.width * 4, SDL_PIXELFORMAT_ARGB8888)
                                     : nullptr;
    if (!argb) {
        SDL_free(pixels.words);
        return nullptr;
    }
    auto* texture = new Texture();
    Impl& impl = *texture->m_impl;
    impl.file = name;
    impl.surface = argb;
    impl.ownPixels = pixels.words;
    impl.alpha = pixels.translucent;
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    texture->setDensity(density);
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromFile(const std::string& fullPath, const std::string& name, float density)
{
    // A failed decode needs no check here, because adopt() returns null for pixels without words.
    return adopt(decodeFile(fullPath, false), name, density);
}

Texture* Texture::createPlaceholder(const std::string& name)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize,
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels)
                                                     + std::size_t(y) * surface->pitch);
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // Squares alternate by the parity of column plus row: pixel (0, 0) gives 0 + 0,
            // magenta; (8, 0) gives 1 + 0, black; (8, 8) gives 1 + 1, magenta again.
            bool magenta = ((x / kPlaceholderSquare) + (y / kPlaceholderSquare)) % 2 == 0;
            row[x] = magenta ? 0xFFFF00FFu : 0xFF000000u;
        }
    }
    Texture* texture = createWithSurface(surface, name);
    if (texture)
        texture->m_impl->placeholder = true;
    return texture;
}

// Size in points, rounded to whole ones: 101 pixels at density 2 are 50.5 points and give 51.
Size Texture::getContentSize() const
{
    const float d = m_impl->density;
    if (d == 1)
        return Size(float(pixelsWide()), float(pixelsHigh()));
    return Size(std::round(float(pixelsWide()) / d), std::round(float(pixelsHigh()) / d));
}

float Texture::density() const { return m_impl->density; }
// Anything not above 1, NaN included, becomes 1, so getContentSize() never divides by zero or
// enlarges the picture.
void Texture::setDensity(float density) { m_impl->density = density > 1 ? density : 1; }

int Texture::pixelsWide() const { return m_impl->surface ? m_impl->surface->w : 0; }
int Texture::pixelsHigh() const { return m_impl->surface ? m_impl->surface->h : 0; }
const std::string& Texture::fileName() const { return m_impl->file; }
bool Texture::isPlaceholder() const { return m_impl->placeholder; }
bool Texture::hasAlpha() const { return m_impl->alpha; }
SDL_Surface* Texture::surface() const { return m_impl->surface; }

// Takes ownership of the surface. If it cannot be converted, the texture keeps its present picture
// and device copies. The density stays as it was, so a picture of another pixel size changes the
// content size.
void Texture::replaceSurface(SDL_Surface* surface)
{
    SDL_Surface* argb = toArgb(surface);
    if (!argb) {
        log("engine: could not convert the picture of texture \"%s\"", m_impl->file.c_str());
        return;
    }
    m_impl->dropAllCopies();
    // The texture's own surface may be handed back after its pixels were edited; it and the memory
    // under it must then survive, and only the device copies are dropped.
    if (m_impl->surface != argb) {
        SDL_FreeSurface(m_impl->surface);
        SDL_free(m_impl->ownPixels);
        m_impl->ownPixels = nullptr;
    }
    m_impl->surface = argb;
    m_impl->placeholder = false;
    // Blits from the kept pixels copy them as they are (resampling, device
    // uploads); blending is decided per draw.
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    // Scanned anew each time, since the new pixels may differ from the old in having any
    // translucency.
    m_impl->alpha = anyTranslucentPixel(argb);
}

void Texture::releaseDeviceCopies()
{
    // The pixels in memory stay, so the texture keeps its size and can be copied to a device
    // again.
    m_impl->dropAllCopies();
}

} // namespace engine
