// Picture pixels per screen pixel: how many of its own pixels each picture
// on screen has for each window pixel it covers, at the window sizes of a
// desktop and a phone, in the scenes a play passes. Today's figure (the 1x
// pictures, DRESSUP_PICTURE_DENSITY=1) is measured in the same run, beside.
//
//   picture_density      (the artwork folder of the build, or DRESSUP_ASSET_DIR)
#include "GamePlay.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "runner/PictureSetChoice.h"
#include "support/EngineHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using gameplay::Animal;
using gameplay::Stop;

// Pixels per window pixel across each visible sprite's picture under `node`.
void collect(engine::Node* node, std::vector<double>& ratios)
{
    if (!node->isVisible())
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
        const engine::AffineTransform m = sprite->nodeToWorldTransform();
        const double across = std::hypot(m.a, m.b) * sprite->getContentSize().width;
        if (across >= 1 && !sprite->getTexture()->isPlaceholder())
            ratios.push_back(sprite->getTexture()->pixelsWide() / across);
    }
    for (const auto& child : node->getChildren())
        collect(child.get(), ratios);
}

struct Figures {
    double least = 0, median = 0;
    float density = 1;
};

Figures measure(int w, int h, bool oneX)
{
    if (oneX)
        setenv("DRESSUP_PICTURE_DENSITY", "1", 1);
    else
        unsetenv("DRESSUP_PICTURE_DENSITY");
    std::vector<double> ratios;
    float density = 1;
    for (Stop stop : {Stop::Start, Stop::Select, Stop::Decorate, Stop::Display}) {
        testsupport::EngineHarness harness(w, h, true);
        runner::PictureSetChoice::apply(w, h);
        density = engine::TextureCache::shared()->pictureDensity();
        if (!gameplay::playTo(harness, {Animal::Cat, stop}))
            continue;
        collect(engine::Director::instance()->getRunningScene(), ratios);
    }
    if (ratios.empty())
        return {};
    std::sort(ratios.begin(), ratios.end());
    return {ratios.front(), ratios[ratios.size() / 2], density};
}

} // namespace

int main()
{
    gameplay::setEnvironment();
    struct Window {
        int w, h;
        const char* what;
    };
    const Window windows[] = {{960, 640, "window"}, {1920, 1080, "full HD"}, {2400, 1080, "phone"}};
    std::printf("picture pixels per screen pixel, over every picture of the cat's start, selection, decorate\n"
                "and display scenes: the least and the median (goal: at least 1 for the pictures of the design)\n");
    std::printf("%-22s | %-24s | %-24s\n", "window", "today (1x): least median", "now: set, least median");
    for (const Window& win : windows) {
        const Figures before = measure(win.w, win.h, true);
        const Figures now = measure(win.w, win.h, false);
        std::printf("%4dx%-4d %-12s | %10.2f %12.2f | %5gx %8.2f %8.2f\n", win.w, win.h, win.what, before.least,
                    before.median, now.density, now.least, now.median);
    }
    return 0;
}
