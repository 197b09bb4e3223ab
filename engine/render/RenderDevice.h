// The drawing surface: an SDL renderer on a window or on an off-screen surface.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RgbaFrame;
class Texture;

// Draws textured quads given in points (y up) onto its output (pixels, y
// down). Axis-aligned quads go through the fastest correct call (whole-pixel
// copies from textures kept pre-scaled to the size they are drawn at);
// rotated or skewed ones through SDL_RenderGeometry. Opacity below 255
// modulates alpha; alpha blending always; linear filtering when scaled.
//
// On SDL's software renderer the pre-scaled copies also carry a still
// sprite's opacity and turn (filtered once, blitted at whole pixels), and
// opaque pictures are copied without blending; a sprite whose size, turn
// or opacity changes every frame is drawn with SDL's scaling, geometry and
// modulation instead of being resampled each frame.
class RenderDevice {
public:
    // Software renderer on an off-screen surface of w x h pixels (no video
    // subsystem needed): headless runs and tests.
    static std::unique_ptr<RenderDevice> createSoftware(int width, int height);
    // Wraps a renderer the caller made (a window's); not owned.
    static std::unique_ptr<RenderDevice> wrap(SDL_Renderer* renderer);
    ~RenderDevice();
    // The off-screen surface becomes width x height pixels (blank); every
    // device texture is made again on its next use. False, with the device
    // unchanged, for a window's renderer (it follows its window) or when
    // the new surface cannot be made.
    bool resizeSurface(int width, int height);
    // True for a device made by createSoftware (its own surface, no window).
    bool isOffscreen() const;

    SDL_Renderer* sdl() const;
    // The real size in pixels of what is drawn on now: the target set with
    // setTarget, else the renderer's output.
    int outputWidth() const;
    int outputHeight() const;
    // Counts re-creations of device state; textures re-upload when it changes.
    std::uint64_t generation() const;

    void clear(Color4B color);
    // Draws the whole of `texture` mapped onto the rectangle (0, 0, w, h)
    // transformed by `toWindow` (points, y up, window height = output height).
    void drawTexture(Texture& texture, const AffineTransform& toWindow, Size size, float opacity);
    // Fills the rectangle (0, 0, w, h) transformed by `toWindow` with a colour.
    void fillRect(const AffineTransform& toWindow, Size size, Color4B color);

    // Draws one frame of the output: `draws` makes every draw of the frame
    // (they are planned, not drawn, while it runs). With `everything` the
    // whole output is redrawn; otherwise only the pixels that can differ
    // from the last frame drawn here, so the picture is the same as a whole
    // redraw would give. Returns false, having drawn nothing, when no pixel
    // changed. Accelerated renderers keep the picture in a target texture
    // and copy it to the output each frame drawn; present after a true.
    bool drawFrame(const std::function<void()>& draws, bool everything);
    // Plans the draws `draws` makes without drawing them, so that the copies
    // they would draw from are made ahead (on a worker thread where there is
    // one, else one a frame): a scene about to come on. Later frames take
    // the copies when finished, and wait for one they need that is not.
    void prepareCopies(const std::function<void()>& draws);
    // With false, prepareCopies does nothing: copies are made when first
    // drawn (on by default; benchmarks and tests compare the two).
    void setCopiesAhead(bool ahead);
    // With false, a frame into the device's own surface is drawn one draw
    // after another over the whole of each changed rectangle, as SDL would
    // draw it, rather than row by row with covered pixels left out (on by
    // default; the same bytes either way: the benchmarks' baseline).
    void setPaintsRows(bool rows);
    // The next drawFrame redraws everything (the window was exposed or resized).
    void invalidateFrame();
    // Pixels the last drawFrame that drew anything redrew.
    std::int64_t lastFramePixels() const;
    // The rectangles (output pixels, not overlapping) that frame redrew.
    const std::vector<SDL_Rect>& lastFrameRects() const;
    // The output surface of a device made by createSoftware (null for a
    // wrapped renderer): the picture the frames leave, ARGB8888.
    SDL_Surface* outputSurface() const;
    // The device's own RGBA copy of its output (made on first use): from
    // then on each frame drawn row by row also writes its rectangles there
    // as they are drawn, so its update() has less left to copy.
    RgbaFrame& rgbaFrame();

    // Redirects drawing into `target` (null: back to the output).
    void setTarget(SDL_Texture* target, int width, int height);
    // Reads the current target back, rows top first, sized from the real size.
    Image readPixels() const;

    // Forgets cached renderer state (draw colour, blend mode, target).
    void invalidateState();
    // Drops every device-side texture and bumps the generation.
    void resetDeviceTextures();

    // Pre-scaled copies kept now (all textures), and their size in bytes.
    // The copies are freed with their texture, at most a few per texture,
    // the least recently drawn first once `bytes` would be exceeded.
    std::size_t scaledCopyCount() const;
    std::size_t scaledCopyBytes() const;
    void setScaledCopyBudget(std::size_t bytes);
    // While frozen, draws use only the pre-scaled copies already made and
    // leave the copies as they were: a reference drawing (tests) that does
    // not change how the next frames are drawn.
    void freezeCopies(bool frozen);
    // True when the renderer is SDL's software renderer (pre-scaled copies on).
    bool isSoftware() const;

    // What the device has asked of SDL since it was made: draw calls, switches
    // of the render target, and pictures uploaded into device textures. An
    // accelerated renderer pays for each (a frame that changes nothing should
    // cost none; a texture kept across frames is uploaded once).
    struct Counts {
        std::uint64_t draws = 0;
        std::uint64_t targetSwitches = 0;
        std::uint64_t uploads = 0;
    };
    Counts counts() const;

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    RenderDevice();
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
