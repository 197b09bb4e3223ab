// CanvasPresenter: the changed rectangles of a frame onto the 2D canvas.
#include "web/CanvasPresenter.h"

#include "engine/render/RenderDevice.h"

#include <emscripten/emscripten.h>

// Puts `count` rectangles (x, y, w, h ints at `rects`) of the RGBA picture
// at `pixels` (width x height, rows packed) on the canvas. The image over
// the module's memory is made again only when the memory grew (its buffer
// is then a new one) or the picture moved or changed size.
EM_JS(void, dressup_js_put_rects, (const void* pixels, int width, int height, const void* rects, int count), {
    var canvas = Module["canvas"];
    var shown = Module["shownPicture"] || (Module["shownPicture"] = {});
    if (shown.canvas !== canvas) {
        shown.canvas = canvas;
        shown.context = canvas.getContext("2d", { alpha: false });
        shown.image = null;
    }
    var context = shown.context;
    if (!context) return;
    var whole = canvas.width !== width || canvas.height !== height;
    if (whole) {
        canvas.width = width;
        canvas.height = height;
    }
    var buffer = HEAPU8.buffer;
    if (!shown.image || shown.buffer !== buffer || shown.pixels !== pixels || shown.image.width !== width
        || shown.image.height !== height) {
        shown.image = new ImageData(new Uint8ClampedArray(buffer, pixels, width * height * 4), width, height);
        shown.buffer = buffer;
        shown.pixels = pixels;
    }
    if (whole) {
        context.putImageData(shown.image, 0, 0);
        return;
    }
    for (var i = 0, at = rects >> 2; i < count; ++i, at += 4)
        context.putImageData(shown.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
});

namespace web {

void CanvasPresenter::present(engine::RenderDevice& device)
{
    engine::RgbaFrame& frame = device.rgbaFrame();
    if (!frame.update(device) || frame.rects().empty())
        return;
    dressup_js_put_rects(frame.data(), frame.width(), frame.height(), frame.rects().data(),
                         int(frame.rects().size()));
}

} // namespace web
