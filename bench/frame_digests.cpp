// A digest of every frame the frame benchmarks draw: each scene's whole
// frame at each window size, from the 1x pictures and from the set the
// runners choose at that size, drawn row by row and drawn one draw after
// another (the two must agree; a line that does not ends in DIFFERENT and
// the exit status is 1). A change to the renderer that must keep the bytes
// it draws is checked by comparing this program's output before and after
// the change.
//
//   frame_digests [WIDTHxHEIGHT...]   (default: 960x640 1920x1080 3840x2160)
#include "GamePlay.h"

#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "runner/PictureSetChoice.h"
#include "support/EngineHarness.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// FNV-1a over the rows of the device's output (the pitch's padding left out).
std::uint64_t digestOf(const SDL_Surface& surface)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + std::size_t(y) * surface.pitch;
        for (std::size_t i = 0; i < std::size_t(surface.w) * 4; ++i)
            h = (h ^ row[i]) * 0x100000001B3ull;
    }
    return h;
}

struct Digests {
    std::uint64_t rows = 0;
    std::uint64_t inOrder = 0;
};

// The frame of `point` drawn whole, as the frame benchmark draws it (its
// first frames make the device's copies), both ways; 0 when the play fails.
Digests frameDigests(gameplay::Point point, int w, int h)
{
    testsupport::EngineHarness harness(w, h, true);
    runner::PictureSetChoice::apply(w, h);
    if (!gameplay::playTo(harness, point))
        return {};
    auto draw = [&](bool rows) {
        harness.device()->setPaintsRows(rows);
        for (int i = 0; i < 4; ++i) {
            engine::Director::instance()->drawScene();
            SDL_RenderFlush(harness.device()->sdl());
        }
        const SDL_Surface* out = harness.device()->outputSurface();
        return out ? digestOf(*out) : 0;
    };
    Digests d;
    d.rows = draw(true);
    d.inOrder = draw(false);
    harness.device()->setPaintsRows(true);
    return d;
}

std::vector<std::pair<int, int>> sizesFrom(int argc, char** argv)
{
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            sizes.emplace_back(w, h);
    }
    if (sizes.empty())
        sizes = {{960, 640}, {1920, 1080}, {3840, 2160}};
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    gameplay::setEnvironment();
    bool differing = false;
    for (const auto& [w, h] : sizesFrom(argc, argv))
        for (const char* density : {"1", ""}) {
            if (*density)
                setenv("DRESSUP_PICTURE_DENSITY", density, 1);
            else
                unsetenv("DRESSUP_PICTURE_DENSITY");
            for (const gameplay::Point& p : gameplay::framePoints()) {
                const Digests d = frameDigests(p, w, h);
                const bool same = d.rows == d.inOrder && d.rows != 0;
                differing = differing || !same;
                std::printf("%dx%d %-8s %-28s %016llx %016llx %s\n", w, h, *density ? "1x" : "chosen",
                            gameplay::pointName(p).c_str(), static_cast<unsigned long long>(d.rows),
                            static_cast<unsigned long long>(d.inOrder), same ? "same" : "DIFFERENT");
            }
        }
    return differing ? 1 : 0;
}
