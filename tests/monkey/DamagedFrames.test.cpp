// Frames drawn as the window draws them (only what changed since the last
// frame) against whole redraws, pixel for pixel, after every frame of
// scripted plays of each animal and of random plays; and the page's copy of
// the picture, which takes in only the rectangles each frame redrew.
#include "EngineHarness.h"
#include "MonkeyPlayer.h"
#include "ScriptedPlay.h"

#include "app/MaterialObj.h"
#include "bridge/ZVSharers.h"
#include "engine/scene/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RgbaFrame.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "shell/StartupEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::Director;

// After every frame: the picture the frame left, then a whole redraw of
// the same moment on the same device (its copies frozen, so the reference
// changes nothing about the frames after it), compared; and the RGBA copy
// the page uploads from, updated from the frame's rectangles alone, against
// the whole redraw too.
class FrameChecker {
public:
    explicit FrameChecker(testsupport::EngineHarness& harness) : m_harness(harness)
    {
        Director::instance()->setDrawingEnabled(true);
        Director::instance()->setDrawChangesOnly(true);
        harness.afterEachFrame = [this] { check(); };
    }
    ~FrameChecker() { m_harness.afterEachFrame = nullptr; }

    int frames = 0;
    int skipped = 0;   // nothing changed: nothing drawn
    int partial = 0;   // less than the whole window redrawn
    int differing = 0; // frames whose picture differs from a whole redraw
    int copyDiffering = 0; // frames whose RGBA copy differs from a whole redraw
    std::string firstDifference;
    std::string firstCopyDifference;
    const char* phase = "start";

private:
    void check()
    {
        engine::RenderDevice& device = *m_harness.device();
        ++frames;
        const std::int64_t window = std::int64_t(device.outputWidth()) * device.outputHeight();
        if (!Director::instance()->wasFrameDrawn())
            ++skipped;
        else if (device.lastFramePixels() < window)
            ++partial;
        // The copy takes in only the frames drawn, as the page does: the
        // device's own, written as the rows are drawn. The whole redraw
        // below writes it too, so it is compared as this frame left it.
        if (Director::instance()->wasFrameDrawn())
            keepCopy(device);
        const engine::Image drawn = device.readPixels();
        device.freezeCopies(true);
        Director::instance()->drawScene();
        device.freezeCopies(false);
        const engine::Image whole = device.readPixels();
        const std::size_t bytes = std::size_t(whole.width()) * whole.height() * 4;
        if (!copyMatches(whole) && copyDiffering++ == 0)
            firstCopyDifference = "frame " + std::to_string(frames) + " (" + phase + ")";
        if (std::memcmp(drawn.data(), whole.data(), bytes) == 0)
            return;
        if (differing++ == 0)
            firstDifference = describe(drawn, whole);
    }

    void keepCopy(engine::RenderDevice& device)
    {
        engine::RgbaFrame& copy = device.rgbaFrame();
        copy.update(device);
        m_copy.assign(copy.data(), copy.data() + std::size_t(copy.width()) * copy.height() * 4);
        m_copyWidth = copy.width();
        m_copyHeight = copy.height();
    }

    // The copy against `whole`, every alpha 255 (the canvas is opaque).
    bool copyMatches(const engine::Image& whole) const
    {
        if (m_copyWidth != whole.width() || m_copyHeight != whole.height())
            return false;
        const std::size_t count = std::size_t(whole.width()) * whole.height();
        std::uint32_t differ = 0; // no early exit: the loop stays vectorised
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t shown, wanted;
            std::memcpy(&shown, m_copy.data() + 4 * i, 4);
            std::memcpy(&wanted, whole.data() + 4 * i, 4);
            differ |= shown ^ (wanted | 0xFF000000u); // the alpha byte, last in memory
        }
        return differ == 0;
    }

    std::string describe(const engine::Image& drawn, const engine::Image& whole) const
    {
        int count = 0, left = whole.width(), top = whole.height(), right = -1, bottom = -1;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const std::size_t at = (std::size_t(y) * whole.width() + x) * 4;
                if (std::memcmp(drawn.data() + at, whole.data() + at, 4) == 0) continue;
                ++count;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        char text[200];
        std::snprintf(text, sizeof text, "frame %d (%s): %d pixels differ in x %d..%d, y %d..%d", frames,
                      phase, count, left, right, top, bottom);
        return text;
    }

    testsupport::EngineHarness& m_harness;
    std::vector<std::uint8_t> m_copy; // the RGBA copy as the last frame drawn left it
    int m_copyWidth = 0;
    int m_copyHeight = 0;
};

// One step of a scripted play: a tap by tag or by picture, then a wait.
struct Step {
    int tag;             // 0: tap by picture
    const char* picture; // nullptr with tag 0: only the wait
    float seconds;
    bool required;
};

constexpr int kNewestThumbnail = -1; // the gallery's newest picture
constexpr int kViewer = 5000;

// Every animal: the body type, the categories' pop-ups with their fall, a
// few pages forward and back, items chosen, the idle scene (the cat's
// mouth), done, the result scene, a save, the fade back to the start scene
// and the picture viewer there.
struct Play {
    const char* name;
    std::vector<Step> steps;
};

std::vector<Play> plays()
{
    auto common = [](int animal, float selectWait) {
        return std::vector<Step>{{0, nullptr, 1.5f, false},
                                 {animal, nullptr, 0.7f, true},
                                 {10003, nullptr, selectWait, true},
                                 {0, nullptr, 1.0f, false}};
    };
    auto finish = [](std::vector<Step> steps, const char* done) {
        for (Step s : std::vector<Step>{{0, done, 0.7f, true},
                                        {0, "ui_button_save.png", 0.1f, true},
                                        {0, "ui_button_back.png", 1.5f, true},
                                        {kNewestThumbnail, nullptr, 0.5f, true},
                                        {kViewer, nullptr, 0.5f, false}})
            steps.push_back(s);
        return steps;
    };
    auto modalCategory = [](std::vector<Step>& steps, int tag, const char* right, const char* left) {
        for (Step s : std::vector<Step>{{tag, nullptr, 0.7f, false},
                                        {0, right, 0.4f, false},
                                        {0, right, 0.4f, false},
                                        {0, left, 0.4f, false},
                                        {101, nullptr, 0.7f, false}})
            steps.push_back(s);
    };
    std::vector<Step> cat = common(20000, 0.7f);
    for (int tag : {70002, 70003, 70004})
        modalCategory(cat, tag, "cat_ui_button_right.png", "cat_ui_button_left.png");
    cat.push_back({0, nullptr, 2.0f, false}); // the mouth, idle
    cat.push_back({0, "cat_ui_button_done.png", 0.7f, true});
    modalCategory(cat, 9000, "cat_ui_button_right.png", "cat_ui_button_left.png");
    modalCategory(cat, 9001, "cat_ui_button_right.png", "cat_ui_button_left.png");

    std::vector<Step> dog = common(20001, 0.7f);
    for (int i = 0; i < 3; ++i)
        for (Step s : std::vector<Step>{{0, "dog_ui_button_yx.png", 0.4f, false},
                                        {100, nullptr, 0.3f, false},
                                        {0, "dog_ui_button_yb.png", 0.4f, false}})
            dog.push_back(s);

    std::vector<Step> bear = common(20002, 0.7f);
    for (int tag : {70002, 70003, 70006})
        modalCategory(bear, tag, "bear_ui_button_right.png", "bear_ui_button_left.png");

    std::vector<Step> rabbit = common(20003, 1.3f);
    for (int tag : {70002, 70004})
        for (Step s : std::vector<Step>{{tag, nullptr, 0.3f, false},
                                        {0, "rabbit_ui_button_right.png", 0.4f, false},
                                        {0, "rabbit_ui_button_left.png", 0.4f, false},
                                        {100, nullptr, 0.4f, false}})
            rabbit.push_back(s);

    return {{"cat", finish(cat, "cat_ui_button_done.png")},
            {"dog", finish(dog, "dog_ui_button_done.png")},
            {"bear", finish(bear, "bear_ui_button_done.png")},
            {"rabbit", finish(rabbit, "rabbit_ui_button_done.png")}};
}

// Under node (the page's build) a frame costs several times more: the cat,
// whose play has the most scenes and pop-ups, and the smallest random play
// keep that run within seconds; natively every play runs.
#ifdef __EMSCRIPTEN__
constexpr std::size_t kPlaysRun = 1;
#define DAMAGED_FRAMES_MONKEY_SIZES MonkeyCase{480, 320, 11}
#else
constexpr std::size_t kPlaysRun = 4;
#define DAMAGED_FRAMES_MONKEY_SIZES MonkeyCase{480, 320, 11}, MonkeyCase{1024, 768, 12}, MonkeyCase{1280, 720, 13}
#endif

bool tap(testsupport::EngineHarness& harness, const Step& step)
{
    if (step.tag == kNewestThumbnail)
        return scriptedplay::tapTag(harness,
                                    8000 + engine::Settings::shared()->getIntegerForKey("PICTURE", 0) - 1);
    if (step.tag != 0)
        return scriptedplay::tapTag(harness, step.tag);
    return scriptedplay::tapPicture(harness, step.picture);
}

class DamagedFrames : public testing::Test {
protected:
    DamagedFrames() : harness(960, 640) {}
    testsupport::EngineHarness harness;
};

TEST_F(DamagedFrames, ScriptedPlaysOfEveryAnimalMatchWholeRedraws)
{
    Director::instance()->setView(nullptr);
    game::startup(960, 640);
    FrameChecker checker(harness);
    std::vector<Play> all = plays();
    all.resize(std::min(all.size(), kPlaysRun));
    for (const Play& play : all) {
        MaterialObj::getInstance()->reset();
        int tapped = 0;
        for (const Step& step : play.steps) {
            checker.phase = step.picture ? step.picture : play.name;
            if (step.tag != 0 || step.picture) {
                const bool hit = tap(harness, step);
                EXPECT_TRUE(hit || !step.required) << play.name << ": no " << checker.phase << " " << step.tag;
                tapped += hit;
                if (step.picture && std::strcmp(step.picture, "ui_button_save.png") == 0 && hit)
                    ZVSharers::pictureDidSave(1);
            }
            harness.advance(step.seconds);
        }
        EXPECT_GT(tapped, 8) << play.name << " did not get far";
    }
    EXPECT_EQ(checker.differing, 0) << checker.firstDifference;
    EXPECT_EQ(checker.copyDiffering, 0) << "the RGBA copy, first at " << checker.firstCopyDifference;
    // The point of drawing changes only: idle frames draw nothing, most
    // others a part of the window.
    EXPECT_GT(checker.skipped, checker.frames / 10) << "of " << checker.frames;
    EXPECT_GT(checker.partial, checker.frames / 10) << "of " << checker.frames;
    std::printf("damaged frames: %d frames, %d drew nothing, %d drew part of the window\n", checker.frames,
                checker.skipped, checker.partial);
}

class DamagedFramesMonkey : public testing::TestWithParam<MonkeyCase> {};

TEST_P(DamagedFramesMonkey, RandomPlaysMatchWholeRedraws)
{
    const MonkeyCase c = GetParam();
    testsupport::EngineHarness harness(c.width, c.height);
    srand48(static_cast<long>(c.seed));
    Director::instance()->setView(nullptr);
    game::startup(c.width, c.height);
    FrameChecker checker(harness);
    MonkeyPlayer player(harness, c);
    std::vector<const char*> recent;
    for (int i = 0; i < 250 && checker.differing == 0 && checker.copyDiffering == 0; ++i) {
        recent.push_back(player.event());
        if (recent.size() > 12) recent.erase(recent.begin());
    }
    EXPECT_EQ(checker.differing, 0) << checker.firstDifference << " after " << scriptedplay::join(recent)
                                    << " (seed " << c.seed << ")";
    EXPECT_EQ(checker.copyDiffering, 0) << "the RGBA copy, at " << checker.firstCopyDifference << " after "
                                        << scriptedplay::join(recent) << " (seed " << c.seed << ")";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DamagedFramesMonkey, testing::Values(DAMAGED_FRAMES_MONKEY_SIZES));

} // namespace
