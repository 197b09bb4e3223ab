// Engine benchmarks, each with its baseline in the same run; ratio lines
// are printed after the table.
//
//   Frame/...      a game frame through the scene graph on the software
//                  renderer, against the same quads drawn straight through
//                  SDL_RenderGeometry with the design-to-window scale
//   Frame_Rgba/... a whole frame of a phone's canvas (2402x1082) drawn and
//                  copied out in the canvas's byte order: by a pass over the
//                  picture afterwards (0) or band by band as drawn (1)
//   Save/...       saving a 1920x1080 picture (render to texture, read back,
//                  encode, atomic write) with the engine's PNG settings and
//                  with libpng's defaults; a plain copy of the frame
//   Encode_...     the PNG encoders and settings the choice was made from
//   Stretch_...    a 480x320 background resampled to cover 3840x2160 (the
//                  renderer's scaled copy): the engine's linear stretch
//                  against SDL_SoftStretchLinear
#include "BenchScene.h"

#include "engine/services/FileUtils.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PixelKernels.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/core/Object.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RgbaFrame.h"
#include "engine/render/View.h"

#include <benchmark/benchmark.h>
#include <png.h>
#ifdef ENGINE_BENCH_HAVE_PIXMAN
#include <pixman.h>
#endif
#ifdef ENGINE_HAVE_SPNG
#include <spng.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine;

// --- frames --------------------------------------------------------------------

void Frame_SceneGraph(benchmark::State& state)
{
    // The two range arguments are the window's width and height, in the order given to Args at
    // registration: {960, 640} gives a 960 pixel wide canvas.
    const int w = int(state.range(0)), h = int(state.range(1));
    auto device = RenderDevice::createSoftware(w, h);
    bench::SceneLayout layout(w, h);
    Ref<Node> root = bench::buildSceneGraph(layout);
    DrawContext window;
    window.device = device.get();
    // One lambda serves both the warm-up and the timed loop, so the two do the same work.
    auto frame = [&] {
        device->clear(Color4B{0, 0, 0, 255});
        root->visit(window);
        // SDL queues draw commands and runs them on a flush. Without this call the loop could time
        // the queueing and leave the rasterising outside the measured frame.
        SDL_RenderFlush(device->sdl());
    };
    frame(); // the first frame makes the device copies
    for (auto _ : state)
        frame();
    // The counter holds the total of megapixels over all iterations, and kIsRate makes the library
    // divide it by the elapsed time. At 1920x1080 a frame is 2.07 Mpix, so 10 ms a frame shows as
    // about 207 Mpix/s.
    state.counters["Mpix/s"] = benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
    // The tree goes first and the pool is drained next, while `device` still exists. The pool is
    // not local to this function, so objects left in it would outlast the device they were drawn
    // with.
    root.reset();
    AutoreleasePool::drain();
}

// The baseline for Frame_SceneGraph: same sizes, same SceneLayout, same clear and flush around the
// drawing, so the difference in time comes from how the quads reach SDL. printRatios pairs the two
// by name and size.
void Frame_Straight(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    // The software renderer draws into this surface and does not own it, so the surface has to
    // live until the renderer is destroyed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bench::SceneLayout layout(w, h);
    {
        // The inner block ends the scene before SDL_DestroyRenderer runs; the scene was built on
        // this renderer and must not outlive it.
        bench::StraightScene scene(layout, renderer);
        auto frame = [&] {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            scene.draw();
            SDL_RenderFlush(renderer);
        };
        // An untimed frame first, as in Frame_SceneGraph, so that first-use work stays out of both
        // measurements alike.
        frame();
        for (auto _ : state)
            frame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Argument 0 copies into a frame object of its own, argument 1 into the one that belongs to the
// device. Both then run the same two calls, so the timing differs just by which RgbaFrame the
// device is working with.
void Frame_Rgba(benchmark::State& state)
{
    constexpr int w = 2402, h = 1082;
    auto device = RenderDevice::createSoftware(w, h);
    bench::SceneLayout layout(w, h);
    Ref<Node> root = bench::buildSceneGraph(layout);
    const DrawContext window{device.get(), AffineTransform::identity(), 1.0f};
    RgbaFrame apart;
    // This has to be a reference: a copy of the device's frame would be a separate object, and the
    // run with argument 1 would no longer use the device's own.
    RgbaFrame& copy = state.range(0) ? device->rgbaFrame() : apart;
    auto frame = [&] {
        // The drawing is handed over as a callback, so the device decides when the tree is
        // visited; update() must come after it, once the picture is complete.
        device->drawFrame([&] { root->visit(window); }, true);
        copy.update(*device);
    };
    frame(); // the first frame makes the device copies
    for (auto _ : state)
        frame();
    state.counters["Mpix/s"] = benchmark::Counter(double(w) * h * double(state.iterations()) / 1e6,
                                                  benchmark::Counter::kIsRate);
    root.reset();
    AutoreleasePool::drain();
}

// --- blending ------------------------------------------------------------------------
// A 1920x1080 layer of straight-alpha pixels (a third fully clear or fully
// opaque, the rest translucent) over an opaque frame: the engine's blend
// paths, SDL's own blitter, pixman's premultiplied OVER and a memcpy.

constexpr int kBlendWidth = 1920;
constexpr int kBlendHeight = 1080;

// Shared input for the blend benchmarks. The generator starts from a fixed seed, so each run of
// the program blends the same pixels and timings can be compared between runs.
struct BlendLayers {
    BlendLayers() : source(std::size_t(kBlendWidth) * kBlendHeight), frame(source.size())
    {
        std::uint32_t seed = 1;
        for (std::size_t i = 0; i < source.size(); ++i) {
            // The arithmetic is on unsigned 32-bit values and wraps on overflow, which is well
            // defined and is what keeps the sequence going.
            seed = seed * 1664525u + 1013904223u;
            std::uint32_t p = seed;
            // Runs of 64 pixels of one kind, as artwork has.
            const std::size_t kind = (i / 64) % 3;
            // Pixels 0 to 63 lose their alpha, 64 to 127 become opaque and 128 to 191 keep the
            // generated alpha; then the cycle repeats. A row of 1920 pixels holds exactly ten
            // cycles of 192, so each row starts with a clear run.
            if (kind == 0) p &= 0x00FFFFFFu;
            if (kind == 1) p |= 0xFF000000u;
            source[i] = p;
            // The top 24 bits of the seed become the colour and the alpha is forced to 255, so the
            // layer lies over an opaque frame whose colours differ from the source's.
            frame[i] = 0xFF000000u | (seed >> 8);
        }
    }
    // Must stay declared before `frame`: members are initialised in declaration order, and the
    // constructor sizes `frame` from source.size().
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> frame;
};

BlendLayers& blendLayers()
{
    // Built on the first call and kept to the end of the program. The benchmarks call this before
    // their timed loop, so filling the layers is not measured.
    static BlendLayers layers;
    return layers;
}

void Blend_Engine(benchmark::State& state)
{
    const auto path = pixels::BlendPath(state.range(0));
    const auto& paths = pixels::availableBlendPaths();
    // A path this processor or build lacks must not be called. The run is marked as an error
    // instead, the reporter then records nothing for it, and printRatios leaves that path out of
    // its line.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
        state.SkipWithError("not on this machine");
        return;
    }
    BlendLayers& l = blendLayers();
    // The blend writes to a copy, so the shared frame stays the same for the benchmarks that
    // follow. The copy is not renewed between iterations: each one blends over the result of the
    // last.
    std::vector<std::uint32_t> out = l.frame;
    for (auto _ : state) {
        // The picture is blended a row at a time, the row offset being counted in pixels: row 2
        // starts at element 3840.
        for (int y = 0; y < kBlendHeight; ++y)
            pixels::blendOverWith(path, out.data() + std::size_t(y) * kBlendWidth,
                                  l.source.data() + std::size_t(y) * kBlendWidth, kBlendWidth);
        // Tells the compiler that memory may be read here, so it cannot drop or merge the writes
        // of successive iterations.
        benchmark::ClobberMemory();
    }
    state.SetLabel(pixels::blendPathName(path));
}

void Blend_Sdl(benchmark::State& state)
{
    BlendLayers& l = blendLayers();
    std::vector<std::uint32_t> out = l.frame;
    // Both surfaces only wrap the vectors' memory. Freeing them leaves the pixels alone, and the
    // vectors must outlive them. The pitch is in bytes: 1920 * 4 = 7680.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(l.source.data(), kBlendWidth, kBlendHeight, 32,
                                                           kBlendWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kBlendWidth, kBlendHeight, 32,
                                                         kBlendWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    // SDL_BlitSurface takes the blend mode from the source surface, so it is set on `from`, not on
    // `to`.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_BlitSurface(from, nullptr, to, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

#ifdef ENGINE_BENCH_HAVE_PIXMAN
void Blend_PixmanOver(benchmark::State& state)
{
    BlendLayers& l = blendLayers();
    // pixman wants premultiplied colour (other bytes than the engine's, the same work).
    std::vector<std::uint32_t> premultiplied(l.source.size());
    // Done once before the timed loop, so the figure covers the compositing alone and not the
    // conversion.
    for (std::size_t i = 0; i < l.source.size(); ++i) {
        const std::uint32_t p = l.source[i], a = p >> 24;
        // Scales one channel by alpha with rounding and moves it back into place; the shift binds
        // last, after the division. With channel 200 and alpha 128: (25600 + 127) / 255 = 100.
        // Alpha 255 returns the channel unchanged and alpha 0 gives 0.
        auto c = [&](int shift) { return (((p >> shift) & 0xFF) * a + 127) / 255 << shift; };
        premultiplied[i] = (a << 24) | c(16) | c(8) | c(0);
    }
    std::vector<std::uint32_t> out = l.frame;
    // pixman works on the vectors' memory in place and takes its stride in bytes. The unref calls
    // at the end release the image objects, not the pixels.
    pixman_image_t* from = pixman_image_create_bits(PIXMAN_a8r8g8b8, kBlendWidth, kBlendHeight,
                                                    premultiplied.data(), kBlendWidth * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, kBlendWidth, kBlendHeight, out.data(),
                                                  kBlendWidth * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, from, nullptr, to, 0, 0, 0, 0, 0, 0, kBlendWidth, kBlendHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
}
BENCHMARK(Blend_PixmanOver)->Unit(benchmark::kMillisecond);
#endif

// A lower mark for the blend figures: it moves as many bytes as the layer holds, without reading
// the destination or computing anything.
void Blend_Memcpy(benchmark::State& state)
{
    BlendLayers& l = blendLayers();
    std::vector<std::uint32_t> out = l.frame;
    for (auto _ : state) {
        std::memcpy(out.data(), l.source.data(), out.size() * 4);
        benchmark::ClobberMemory();
    }
}

// The argument is the enumerator's number and ends up in the run's name, as in Blend_Engine/0.
// These runs do not ask for real time, so their names carry no /real_time suffix, and printRatios
// looks them up without one.
BENCHMARK(Blend_Engine)
    ->Arg(int(pixels::BlendPath::Scalar))->Arg(int(pixels::BlendPath::Sse2))
    ->Arg(int(pixels::BlendPath::Avx2))->Arg(int(pixels::BlendPath::Neon))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Blend_Sdl)->Unit(benchmark::kMillisecond);
BENCHMARK(Blend_Memcpy)->Unit(benchmark::kMillisecond);

// --- resampling --------------------------------------------------------------------

// The design-size background at the fill scale of a 3840x2160 window (8).
constexpr int kStretchFromW = 480, kStretchFromH = 320, kStretchScale = 8;

// Source and destination for both stretch benchmarks, which write into the same `to` buffer; its
// contents afterwards are those of whichever ran last.
struct StretchPictures {
    std::vector<std::uint32_t> from = std::vector<std::uint32_t>(std::size_t(kStretchFromW) * kStretchFromH);
    std::vector<std::uint32_t> to;
    int toW = 0, toH = 0;
    StretchPictures()
    {
        // 480 * 8 = 3840 and 320 * 8 = 2560. The width needs a scale of 8 and the height only
        // 6.75, so covering 3840x2160 takes the larger one and the result is taller than the
        // window.
        toW = kStretchFromW * kStretchScale;
        toH = kStretchFromH * kStretchScale;
        to.resize(std::size_t(toW) * toH);
        std::uint32_t seed = 1;
        // The inner assignment keeps the plain generator value in `seed`, and the alpha bits are
        // added to the stored pixel only. Forcing them into the seed would change the sequence.
        for (std::uint32_t& p : from) p = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    }
};

StretchPictures& stretchPictures()
{
    static StretchPictures pictures;
    return pictures;
}

void Stretch_Engine(benchmark::State& state)
{
    StretchPictures& p = stretchPictures();
    for (auto _ : state) {
        pixels::stretchLinear(pixels::PixelRect{p.from.data(), kStretchFromW, kStretchFromH,
                                                std::size_t(kStretchFromW) * 4},
                              pixels::PixelRect{p.to.data(), p.toW, p.toH, std::size_t(p.toW) * 4});
        benchmark::ClobberMemory();
    }
    // A plain value, not a rate: 3840 * 2560 / 1e6 = 9.83. printRatios quotes it in the stretch
    // line.
    state.counters["Mpix"] = double(p.toW) * p.toH / 1e6;
}

void Stretch_Sdl(benchmark::State& state)
{
    StretchPictures& p = stretchPictures();
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(p.from.data(), kStretchFromW, kStretchFromH, 32,
                                                           kStretchFromW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(p.to.data(), p.toW, p.toH, 32, p.toW * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        // Null rectangles mean the whole of each surface, so SDL derives the same scale of 8 from
        // the two sizes.
        SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

// Measured in wall-clock time because the engine may spread the work over several threads, while
// the library's CPU time by default counts the benchmark's own thread only.
BENCHMARK(Stretch_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Stretch_Sdl)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- PNG encoders ------------------------------------------------------------------

std::vector<std::uint8_t> rgbOf(const Image& image)
{
    // Packs four-byte pixels into three by dropping the fourth byte: pixel 2 is read at byte 8 and
    // written at byte 6. The encoders below are told the data is 8-bit RGB and need it without
    // gaps.
    std::vector<std::uint8_t> rgb(std::size_t(image.width()) * image.height() * 3);
    for (std::size_t i = 0, n = std::size_t(image.width()) * image.height(); i < n; ++i)
        std::memcpy(&rgb[i * 3], image.data() + i * 4, 3);
    return rgb;
}

// libpng's write callback. It may be called many times for one picture; the destination vector
// arrives through the io pointer set in png_set_write_fn, and each chunk goes at its end.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// level < 0: libpng's defaults (level 6, adaptive filters).
std::vector<std::uint8_t> encodeLibpng(const Image& image, int level, int filter)
{
    const std::vector<std::uint8_t> rgb = rgbOf(image);
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero.
    // The structures are released there and an empty vector tells the caller that encoding failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    // A negative level leaves both settings untouched, and `filter` is then ignored, which is why
    // callers asking for the defaults pass 0 for it.
    if (level >= 0) {
        png_set_compression_level(png, level);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    }
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go in from top to bottom, each width * 3 bytes: for a 1920 wide picture, row 2 starts
    // at byte 11520.
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, rgb.data() + std::size_t(y) * image.width() * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

#ifdef ENGINE_HAVE_SPNG
// The libspng counterpart of encodeLibpng: same RGB input, same kind of result, so reportSize can
// compare the file sizes directly.
std::vector<std::uint8_t> encodeSpng(const Image& image, int level, int filterChoice)
{
    const std::vector<std::uint8_t> rgb = rgbOf(image);
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // The output goes to a buffer that the library allocates and grows; it is fetched after
    // encoding.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, filterChoice);
    spng_ihdr ihdr{};
    ihdr.width = std::uint32_t(image.width());
    ihdr.height = std::uint32_t(image.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG says the pixels are already in the layout the header describes, so the header
    // has to be set first. The finalize flag writes the end of the file as well.
    spng_encode_image(ctx, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &size, &error));
    // A null buffer gives an empty range and so an empty vector.
    std::vector<std::uint8_t> out(buffer, buffer + (buffer ? size : 0));
    // The fetched buffer belongs to the caller, hence the free; the bytes were copied into `out`
    // just before.
    std::free(buffer);
    spng_ctx_free(ctx);
    return out;
}
#endif

// --- the saving scene ----------------------------------------------------------------

constexpr int kSaveWidth = 1920;
constexpr int kSaveHeight = 1080;

// The view's device, a drawn scene and a scratch folder, shared by the save benchmarks.
struct SaveSetup {
    SaveSetup() : device(RenderDevice::createSoftware(kSaveWidth, kSaveHeight)),
                  layout(kSaveWidth, kSaveHeight)
    {
        // Set before render() runs, since RenderTexture::create is given only a size and no
        // device. The View gets a plain pointer; ownership stays with this struct.
        View::shared()->setRenderDevice(device.get());
        root = bench::buildSceneGraph(layout);
        std::string pattern = (std::filesystem::temp_directory_path() / "engine-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs the string's own
        // writable buffer. If it fails, `folder` stays empty and path() returns the bare file
        // name.
        if (mkdtemp(pattern.data()))
            folder = pattern;
        // Has to come last: it draws `root` with the View's device. The picture is kept so that
        // the encode benchmarks time encoding without drawing.
        frame = render();
    }
    ~SaveSetup()
    {
        // The nodes and pooled objects go while the device is alive, then the View lets go of its
        // pointer, and only after this body does the `device` member destroy the device.
        root.reset();
        AutoreleasePool::drain();
        View::shared()->setRenderDevice(nullptr);
        // The error code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Image render()
    {
        // The target is not released by hand: it is left to the pool, which is drained below once
        // the pixels have been read back.
        RenderTexture* target = RenderTexture::create(kSaveWidth, kSaveHeight);
        target->begin();
        target->visit(root.get());
        target->end();
        Image image = target->readImage();
        // Run on each call, as the timed loops call render() over and over and would otherwise
        // pile up full-size targets. The image is a value of its own and is read before the target
        // goes.
        AutoreleasePool::drain();
        return image;
    }
    std::string path(const char* name) const { return (folder / name).string(); }

    // Declared ahead of `root` so that it is constructed first and destroyed after it.
    std::unique_ptr<RenderDevice> device;
    bench::SceneLayout layout;
    Ref<Node> root;
    std::filesystem::path folder;
    Image frame;
};

SaveSetup& saveSetup()
{
    // Made by the first save or encode benchmark that runs and destroyed at program exit, which is
    // when the scratch folder is removed. A run filtered down to other benchmarks never creates
    // it.
    static SaveSetup setup;
    return setup;
}

void Save_Engine(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    const std::string path = s.path("engine.png");
    for (auto _ : state) {
        // Rendering is inside the timed loop on purpose: this figure is for the whole save, while
        // the encode benchmarks start from the ready frame.
        Image image = s.render();
        if (!image.saveToFile(path))
            state.SkipWithError("save failed");
    }
    // Each iteration writes to the same path, so this is the size of the file left by the last
    // one.
    state.counters["KB"] = double(std::filesystem::file_size(path)) / 1024.0;
}

void Save_LibpngDefault(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    const std::string path = s.path("default.png");
    for (auto _ : state) {
        Image image = s.render();
        // Differs from Save_Engine in the encoder; the picture is rendered the same way. The
        // conversion to RGB inside encodeLibpng counts towards this time.
        std::vector<std::uint8_t> png = encodeLibpng(image, -1, 0);
        if (!FileUtils::shared()->writeFileAtomically(path, png.data(), png.size()))
            state.SkipWithError("save failed");
    }
    state.counters["KB"] = double(std::filesystem::file_size(path)) / 1024.0;
}

void Save_CopyFrame(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    std::vector<std::uint8_t> copy(std::size_t(kSaveWidth) * kSaveHeight * 4);
    for (auto _ : state) {
        std::memcpy(copy.data(), s.frame.data(), copy.size());
        // Makes the pointer count as used, so that together with ClobberMemory the copy cannot be
        // optimised away.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

// Gives the size in units of 1024 bytes, as the save benchmarks do, so that the ratio of two "KB"
// counters is a plain ratio of file sizes.
void reportSize(benchmark::State& state, const std::vector<std::uint8_t>& out)
{
    state.counters["KB"] = double(out.size()) / 1024.0;
}

// The engine's encoder; args: deflate level, filter (0 none, 1 sub, 2 up).
void Encode_Engine(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    const int level = int(state.range(0));
    const auto filter = Image::PngFilter(state.range(1));
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        Image::encodePngRGB(s.frame, out, level, filter);
        benchmark::DoNotOptimize(out.data());
    }
    // `out` lives outside the loop, so the size of the last encoding can still be reported here,
    // after the timing has ended.
    reportSize(state, out);
}

void Encode_EngineDefault(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        // Leaves out the level and filter and so measures the defaults of encodePngRGB;
        // printRatios uses this run rather than the explicit combinations.
        Image::encodePngRGB(s.frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    reportSize(state, out);
}

void Encode_LibpngDefault(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out = encodeLibpng(s.frame, -1, 0);
        benchmark::DoNotOptimize(out.data());
    }
    reportSize(state, out);
}

// libpng at level 1; arg: the filter (libpng's PNG_FILTER_* bit).
void Encode_Libpng1(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out = encodeLibpng(s.frame, 1, int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    reportSize(state, out);
}

#ifdef ENGINE_HAVE_SPNG
// libspng at level 1; arg: the filter choice (SPNG_FILTER_CHOICE_*).
void Encode_Spng1(benchmark::State& state)
{
    SaveSetup& s = saveSetup();
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        out = encodeSpng(s.frame, 1, int(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    reportSize(state, out);
}
BENCHMARK(Encode_Spng1)
    ->Arg(SPNG_FILTER_CHOICE_NONE)->Arg(SPNG_FILTER_CHOICE_UP)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// The arguments and UseRealTime shape the run's name, here Frame_SceneGraph/960/640/real_time.
// printRatios builds the same strings, so a change of size or timing mode here must be repeated
// there.
BENCHMARK(Frame_SceneGraph)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Frame_Straight)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Frame_Rgba)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save_LibpngDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save_CopyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Encode_EngineDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
// The first three pairs vary the filter at level 1 and the rest vary the level with filter 2.
BENCHMARK(Encode_Engine)
    ->ArgNames({"level", "filter"})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})->Args({2, 2})->Args({3, 2})->Args({4, 2})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Encode_LibpngDefault)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Encode_Libpng1)
    ->Arg(PNG_FILTER_NONE)->Arg(PNG_FILTER_UP)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's time (ms) and counters by name for the ratio lines.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Mean, median and similar aggregate rows are skipped, and so are runs that ended in
            // an error; neither gets an entry.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // With --benchmark_repetitions the fastest repetition counts:
            // other load on the machine only ever adds time.
            Result& r = results[run.benchmark_name()];
            // The adjusted time is per iteration in the benchmark's own unit. It is milliseconds
            // here because each benchmark is registered with kMillisecond.
            const double ms = run.GetAdjustedRealTime();
            // A zero time marks a new entry. For repetitions of 12, 10 and 11 ms the second one
            // stays, and its CPU time and counters are taken along so that the values come from
            // one run.
            if (r.ms == 0 || ms < r.ms) {
                r.ms = ms;
                r.cpuMs = run.GetAdjustedCPUTime();
                for (const auto& [name, counter] : run.counters)
                    r.counters[name] = counter.value;
            }
        }
        // The base class prints the usual table; without this call the results would be recorded
        // but not shown.
        ConsoleReporter::ReportRuns(runs);
    }
    struct Result {
        double ms = 0;
        double cpuMs = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Result> results;
};

// Ratio lines from wall-clock times, and from CPU times (which other load
// on the machine disturbs less; they leave out waiting for the disk).
void printRatios(const RecordingReporter& reporter)
{
    const auto& r = reporter.results;
    // The map is const and at() throws on a missing name, so each line is guarded by this check. A
    // filtered run therefore prints only the ratios whose benchmarks all ran.
    auto has = [&r](const std::string& name) { return r.count(name) != 0; };
    std::printf("\n");
    for (const char* size : {"960/640", "1920/1080"}) {
        const std::string graph = std::string("Frame_SceneGraph/") + size + "/real_time";
        const std::string straight = std::string("Frame_Straight/") + size + "/real_time";
        if (!has(graph) || !has(straight))
            continue;
        const auto& g = r.at(graph);
        const auto& s = r.at(straight);
        // The ratio is baseline over engine, so above 1 the engine is faster: 12 ms against 4 ms
        // prints 3.0.
        std::printf("frame %-9s scene graph %.2f ms, straight SDL %.2f ms: %.1f times faster "
                    "(cpu %.2f vs %.2f ms: %.1f) (goals: 3 times, 16.7 ms)\n",
                    size, g.ms, s.ms, s.ms / g.ms, g.cpuMs, s.cpuMs, s.cpuMs / g.cpuMs);
    }
    if (has("Frame_Rgba/0/real_time") && has("Frame_Rgba/1/real_time")) {
        const auto& apart = r.at("Frame_Rgba/0/real_time");
        const auto& banded = r.at("Frame_Rgba/1/real_time");
        std::printf("frame 2402/1082 in RGBA: copied after %.2f ms, band by band %.2f ms: %.2f times faster "
                    "(cpu %.2f vs %.2f ms: %.2f)\n",
                    apart.ms, banded.ms, apart.ms / banded.ms, apart.cpuMs, banded.cpuMs,
                    apart.cpuMs / banded.cpuMs);
    }
    if (has("Save_Engine/real_time") && has("Save_LibpngDefault/real_time")) {
        const auto& ours = r.at("Save_Engine/real_time");
        const auto& base = r.at("Save_LibpngDefault/real_time");
        // The speed ratio divides the baseline by the engine, but the size ratio divides the
        // engine's file by the baseline's: 600 KB against 500 KB prints 1.20, and lower is better.
        std::printf("save 1920x1080: engine %.1f ms, libpng default %.1f ms: %.1f times faster "
                    "(cpu %.1f vs %.1f ms: %.1f) (goal 4); file %.0f KB vs %.0f KB: %.2f times "
                    "the size (at most 1.5)\n",
                    ours.ms, base.ms, base.ms / ours.ms, ours.cpuMs, base.cpuMs,
                    base.cpuMs / ours.cpuMs, ours.counters.at("KB"), base.counters.at("KB"),
                    ours.counters.at("KB") / base.counters.at("KB"));
    }
    if (has("Save_CopyFrame/real_time") && has("Save_Engine/real_time"))
        std::printf("save 1920x1080: plain copy of the frame %.2f ms (engine save %.0f times that)\n",
                    r.at("Save_CopyFrame/real_time").ms,
                    r.at("Save_Engine/real_time").ms / r.at("Save_CopyFrame/real_time").ms);
    if (has("Blend_Sdl")) {
        // CPU times are used throughout this line, matching the blend benchmarks' registration
        // without UseRealTime.
        const double sdl = r.at("Blend_Sdl").cpuMs;
        std::printf("blend 1920x1080 layer, ms of CPU: SDL's blitter %.2f", sdl);
        // Counts through the BlendPath values 0 to 3. A path added to the enum needs a wider loop
        // here and an Arg at the registration.
        for (int path = 0; path < 4; ++path) {
            const std::string name = "Blend_Engine/" + std::to_string(path);
            if (has(name))
                std::printf(", %s %.2f (%.1f times faster)",
                            pixels::blendPathName(pixels::BlendPath(path)), r.at(name).cpuMs, sdl / r.at(name).cpuMs);
        }
        if (has("Blend_PixmanOver"))
            std::printf(", pixman OVER (premultiplied) %.2f", r.at("Blend_PixmanOver").cpuMs);
        if (has("Blend_Memcpy"))
            std::printf(", memcpy %.2f", r.at("Blend_Memcpy").cpuMs);
        std::printf("\n");
    }
    if (has("Stretch_Engine/real_time") && has("Stretch_Sdl/real_time"))
        std::printf("stretch 480x320 to %.1f Mpix, ms (wall clock; the engine's is cut into bands on up to four "
                    "cores): engine %.2f, SDL_SoftStretchLinear %.2f: %.1f times faster\n",
                    r.at("Stretch_Engine/real_time").counters.at("Mpix"), r.at("Stretch_Engine/real_time").ms,
                    r.at("Stretch_Sdl/real_time").ms, r.at("Stretch_Sdl/real_time").ms / r.at("Stretch_Engine/real_time").ms);
    const std::string engineEncode = "Encode_EngineDefault/real_time";
    const std::string defaultEncode = "Encode_LibpngDefault/real_time";
    if (has(engineEncode) && has(defaultEncode)) {
        const auto& ours = r.at(engineEncode);
        const auto& base = r.at(defaultEncode);
        std::printf("encode only: engine %.1f ms vs libpng default %.1f ms: %.1f times faster "
                    "(cpu %.1f vs %.1f ms: %.1f), %.2f times the size\n",
                    ours.ms, base.ms, base.ms / ours.ms, ours.cpuMs, base.cpuMs,
                    base.cpuMs / ours.cpuMs, ours.counters.at("KB") / base.counters.at("KB"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv, so whatever is left over is unknown, and the
    // program stops with 1 before measuring anything.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    // Passing the reporter replaces the default console one. It is filled during this call, so the
    // ratios can be printed only afterwards.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
