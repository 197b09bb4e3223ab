// Game benchmarks, each with its baseline in the same run; the figures and
// ratios are printed after the table.
//
//   Frame/<scene>/<w>x<h>/graph     a frame of the scene (pop-up open, or in
//                                   the middle of a transition) drawn by the
//                                   engine on the software renderer
//   Frame/<scene>/3840x2160/graph_in_order  the same frame drawn one draw
//                                   after another over the whole window (the
//                                   renderer's way before it drew bands of rows)
//   Frame/<scene>/<w>x<h>/straight  the same quads drawn straight through
//                                   SDL_RenderGeometry from full-size textures
//   Headless/...                    frames advanced per second with drawing
//                                   off (against real time, 60 frames/s)
//   SceneChange/<scene>/<w>x<h>     factory, set-up and the first frame of the
//                                   transition drawn (and the worst frame of
//                                   the rest of the transition)
//   Opening/<w>x<h>                 the first 90 frames of the start scene,
//                                   drawn whole, at window sizes from a
//                                   laptop to a tall phone and 4K portrait:
//                                   time per frame and per megapixel
//   Startup/<folder>                a new run's start at 960x640: the writable
//                                   folder taken into use, the start scene
//                                   set up and its first frame drawn, over an
//                                   empty folder, three pictures saved at
//                                   3840x2160, and 100,000 other files (with
//                                   the count kept, and lost)
//   Save/engine                     1920x1080: tap on save to the host's report
//   Save/naive                      the frame read back and IMG_SavePNG
#include "GamePlay.h"

#include "bridge/ZVSharers.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/services/Settings.h"
#include "engine/scene/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/render/View.h"
#include "app/MaterialObj.h"
#include "design/Animals.h"
#include "dressup/DressUpScene.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "scenes/display/Cat_DisplayScene.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "scenes/select/Bear_SelectBearScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/select/Dog_SelectDogScene.h"
#include "scenes/select/Rabbit_SelectRabbitScene.h"
#include "scenes/select/SelectScene.h"
#include "scenes/start/StartScene.h"
#include "runner/PictureSetChoice.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gameplay;
using engine::Director;

constexpr float kFrame = 1.0f / 60.0f;

// The frame benchmarks' window sizes.
constexpr std::pair<int, int> kFrameSizes[] = {{960, 640}, {1920, 1080}, {3840, 2160}};

// One play stopped somewhere, kept while the benchmarks of that point run
// (Google Benchmark calls a benchmark several times; the play is made once).
struct Stage {
    std::string key;
    std::unique_ptr<testsupport::EngineHarness> harness;
    std::unique_ptr<StraightFrame> straight;
    bool ok = false;
};

Stage& stage()
{
    static Stage s;
    return s;
}

// The harness for `key` (a new play when the key changed); null on failure.
testsupport::EngineHarness* prepare(const std::string& key, int w, int h,
                                    const std::function<bool(testsupport::EngineHarness&)>& play)
{
    Stage& s = stage();
    if (s.key != key) {
        s.straight.reset();
        s.harness.reset();
        s.harness = std::make_unique<testsupport::EngineHarness>(w, h, true);
        // The pictures the runners read at this size (DRESSUP_PICTURE_DENSITY=1: the 1x ones).
        runner::PictureSetChoice::apply(w, h);
        s.key = key;
        s.ok = play(*s.harness);
    }
    return s.ok ? s.harness.get() : nullptr;
}

void drawFrame(engine::RenderDevice* device)
{
    Director::instance()->drawScene();
    SDL_RenderFlush(device->sdl());
}

// --- frames ---------------------------------------------------------------------

// `rows`: drawn row by row (the device's default); false: one draw after
// another over the whole window, as before (the baseline at 4K).
void frameGraph(benchmark::State& state, Point point, int w, int h, bool rows)
{
    auto* harness = prepare(pointName(point) + std::to_string(w),
                            w, h, [point](auto& hs) { return playTo(hs, point); });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    harness->device()->setPaintsRows(rows);
    // The first frames make the device copies.
    for (int i = 0; i < 3; ++i) drawFrame(harness->device());
    for (auto _ : state) drawFrame(harness->device());
    harness->device()->setPaintsRows(true);
    state.counters["copies"] = double(harness->device()->scaledCopyCount());
}

void frameStraight(benchmark::State& state, Point point, int w, int h)
{
    auto* harness = prepare(pointName(point) + std::to_string(w),
                            w, h, [point](auto& hs) { return playTo(hs, point); });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    Stage& s = stage();
    if (!s.straight) s.straight = std::make_unique<StraightFrame>(Director::instance()->getRunningScene(), w, h);
    s.straight->draw();
    for (auto _ : state) s.straight->draw();
    state.counters["quads"] = double(s.straight->quadCount());
}

// The floor: a plain copy of a whole frame.
void frameCopy(benchmark::State& state, int w, int h)
{
    std::vector<std::uint32_t> from(std::size_t(w) * h, 0xFF336699u), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// --- headless ---------------------------------------------------------------------

// The cat's decorate scene (mouth animation); with `reopen` the pop-up is
// chosen from and opened again once a second, so it is always dropping or
// just dropped.
void headless(benchmark::State& state, bool reopen)
{
    auto* harness = prepare("headless", 960, 640,
                            [](auto& hs) { return playTo(hs, {Animal::Cat, Stop::Decorate}); });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    Director* director = Director::instance();
    director->setDrawingEnabled(false);
    const std::uint64_t first = director->getFrameCount();
    int sinceOpen = 0;
    for (auto _ : state) {
        if (reopen && ++sinceOpen == 60) {
            sinceOpen = 0;
            if (engine::Node* item = findVisibleTag(director->getRunningScene(), 100)) harness->tapNode(item);
            if (engine::Node* category = findVisibleTag(director->getRunningScene(), 70002))
                harness->tapNode(category);
        }
        director->mainLoop(kFrame);
    }
    const double frames = double(director->getFrameCount() - first);
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// --- frames that redraw only what changed ---------------------------------------

// What moves on the cat's decorate scene while frames are drawn.
enum class Motion { Mouth, PopupFall, Paging };

const char* motionName(Motion m)
{
    static const char* const names[] = {"mouth", "popup_fall", "paging"};
    return names[int(m)];
}

// A tap on the node (found by `find`) spread over two frames, as a finger does.
void pokeAt(testsupport::EngineHarness& harness, int frame, int at, const std::function<engine::Node*()>& find)
{
    static engine::Vec2 point;
    if (frame == at) {
        engine::Node* node = find();
        if (!node) return;
        point = harness.windowPointOf(node);
        engine::View::shared()->handleTouchBegan(0, point.x, point.y);
    } else if (frame == at + 1) {
        engine::View::shared()->handleTouchEnded(0, point.x, point.y);
    }
}

// The taps of `motion` in frame `frame` of its 60-frame cycle: the mouth
// alone (no pop-up); the pop-up closed by choosing an item and opened again
// (it falls in); pages forward and back.
void poke(testsupport::EngineHarness& harness, Motion motion, int frame)
{
    engine::Node* scene = Director::instance()->getRunningScene();
    switch (motion) {
    case Motion::Mouth: return;
    case Motion::PopupFall:
        pokeAt(harness, frame, 0, [scene] { return findVisibleTag(scene, 100); });
        pokeAt(harness, frame, 10, [scene] { return findVisibleTag(scene, 70002); });
        return;
    case Motion::Paging:
        pokeAt(harness, frame, 0, [scene] { return findButton(scene, "cat_ui_button_right.png"); });
        pokeAt(harness, frame, 30, [scene] { return findButton(scene, "cat_ui_button_left.png"); });
        return;
    }
}

// Frames of the cat's decorate scene at 1920x1080 with `motion`, drawn as
// the window draws them (`changesOnly`) or whole; counters: pixels redrawn
// per frame and frames drawn at all.
void damagedFrames(benchmark::State& state, Motion motion, bool changesOnly)
{
    auto* harness = prepare(std::string("damaged") + motionName(motion), 1920, 1080, [motion](auto& hs) {
        if (!playTo(hs, {Animal::Cat, Stop::Decorate})) return false;
        if (motion == Motion::Mouth && findVisibleTag(Director::instance()->getRunningScene(), 100))
            hs.tapNode(findVisibleTag(Director::instance()->getRunningScene(), 100));
        hs.advance(0.5f);
        return true;
    });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    Director* director = Director::instance();
    director->setDrawingEnabled(true);
    director->setDrawChangesOnly(changesOnly);
    director->drawScene();
    double pixels = 0;
    double drawn = 0;
    int frame = 0;
    for (auto _ : state) {
        poke(*harness, motion, frame);
        frame = (frame + 1) % 60;
        director->mainLoop(kFrame);
        SDL_RenderFlush(harness->device()->sdl());
        if (director->wasFrameDrawn()) {
            pixels += double(harness->device()->lastFramePixels());
            drawn += 1;
        }
    }
    director->setDrawingEnabled(false);
    director->setDrawChangesOnly(false);
    const double frames = double(state.iterations());
    state.counters["Mpix/frame"] = pixels / frames / 1e6;
    state.counters["drawn"] = drawn / frames;
}

// --- scene change -------------------------------------------------------------------

struct SceneFactory {
    const char* name;
    Animal animal;
    bool needsBody;
    engine::Scene* (*make)(engine::Sprite* body);
    // The pictures the scene before it names to be decoded ahead.
    std::vector<std::string> (*ahead)();
};

template <int Animal>
std::vector<std::string> selectPictures()
{
    return SelectScene::picturesOf(design::kAnimals[Animal].select);
}

// Stage `Stage` of the animal's dress-up scenes (past the last: its display scene).
template <int Animal, std::size_t Stage>
std::vector<std::string> stagePictures()
{
    return DressUpScene::picturesOf(design::kAnimals[Animal], Stage);
}

template <int Animal>
std::vector<std::string> displayPictures()
{
    return DressUpScene::picturesOf(design::kAnimals[Animal], design::kAnimals[Animal].dressUp.size());
}

const SceneFactory kFactories[] = {
    {"StartScene", Animal::Cat, false, [](engine::Sprite*) { return StartScene::scene(); }, &StartScene::pictures},
    {"Cat_SelectCatScene", Animal::Cat, false, [](engine::Sprite*) { return Cat_SelectCatScene::scene(); },
     &selectPictures<GameTypeCat>},
    {"Dog_SelectDogScene", Animal::Dog, false, [](engine::Sprite*) { return Dog_SelectDogScene::scene(); },
     &selectPictures<GameTypeDog>},
    {"Bear_SelectBearScene", Animal::Bear, false, [](engine::Sprite*) { return Bear_SelectBearScene::scene(); },
     &selectPictures<GameTypeBear>},
    {"Rabbit_SelectRabbitScene", Animal::Rabbit, false,
     [](engine::Sprite*) { return Rabbit_SelectRabbitScene::scene(); }, &selectPictures<GameTypeRabbit>},
    {"Cat_DecorateScene", Animal::Cat, false, [](engine::Sprite*) { return Cat_DecorateScene::scene(); },
     &stagePictures<GameTypeCat, 0>},
    {"Dog_DecorateScene", Animal::Dog, false, [](engine::Sprite*) { return Dog_DecorateScene::scene(); },
     &stagePictures<GameTypeDog, 0>},
    {"Bear_DecorateScene", Animal::Bear, false, [](engine::Sprite*) { return Bear_DecorateScene::scene(); },
     &stagePictures<GameTypeBear, 0>},
    {"Rabbit_DecorateScene", Animal::Rabbit, false, [](engine::Sprite*) { return Rabbit_DecorateScene::scene(); },
     &stagePictures<GameTypeRabbit, 0>},
    {"Cat_ChangeBackgroundScene", Animal::Cat, true,
     [](engine::Sprite* b) { return Cat_ChangeBackgroundScene::scene(b); }, &stagePictures<GameTypeCat, 1>},
    {"Cat_DisplayScene", Animal::Cat, true, [](engine::Sprite* b) { return Cat_DisplayScene::scene(b); },
     &displayPictures<GameTypeCat>},
    {"Dog_DisplayScene", Animal::Dog, true, [](engine::Sprite* b) { return Dog_DisplayScene::scene(b); },
     &displayPictures<GameTypeDog>},
    {"Bear_DisplayScene", Animal::Bear, true, [](engine::Sprite* b) { return Bear_DisplayScene::scene(b); },
     &displayPictures<GameTypeBear>},
    {"Rabbit_DisplayScene", Animal::Rabbit, true, [](engine::Sprite* b) { return Rabbit_DisplayScene::scene(b); },
     &displayPictures<GameTypeRabbit>},
};

engine::Sprite* decorateBody(Animal a)
{
    engine::Node* scene = Director::instance()->getRunningScene();
    auto find = [scene]<class T>(T*) -> engine::Sprite* {
        std::vector<engine::Node*> stack{scene};
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            if (auto* hit = dynamic_cast<T*>(n)) return hit->getBodySprite();
            for (const auto& c : n->getChildren()) stack.push_back(c.get());
        }
        return nullptr;
    };
    switch (a) {
    case Animal::Cat: return find(static_cast<Cat_DecorateScene*>(nullptr));
    case Animal::Dog: return find(static_cast<Dog_DecorateScene*>(nullptr));
    case Animal::Bear: return find(static_cast<Bear_DecorateScene*>(nullptr));
    case Animal::Rabbit: return find(static_cast<Rabbit_DecorateScene*>(nullptr));
    }
    return nullptr;
}

// CPU time of the whole process (every thread a frame keeps busy counts),
// in ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of the drawing thread alone, in ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The window's frame interval, in ms.
constexpr double kFrameMs = 1000.0 / 60.0;

void sleepUntil(double ms)
{
    const double left = ms - wallMs();
    if (left <= 0) return;
    timespec t{};
    t.tv_sec = time_t(left / 1e3);
    t.tv_nsec = long((left - double(t.tv_sec) * 1e3) * 1e6);
    nanosleep(&t, nullptr);
}

// The scene in the transition the game brings it in with: the fade back to
// the start scene, the slide from the right for every other.
engine::Scene* throughTransition(const SceneFactory& f, engine::Scene* scene)
{
    if (!scene) return nullptr;
    if (std::string(f.name) == "StartScene") return engine::TransitionFade::create(1.0f, scene, {0, 0, 0});
    return engine::TransitionSlideInR::create(0.5f, scene);
}

// Scene changes played per benchmark (each takes the transition's own time).
constexpr int kChangeRuns = 4;

// How a change is played: the game's way (the scene before names the new
// scene's pictures, decoded ahead while it is shown, and the copies are made
// ahead), and two baselines: every picture decoded when the factory loads
// it (the way before pictures were decoded ahead), and the copies made when
// first drawn.
enum class ChangeWay { Ahead, DecodeWhenLoaded, CopiesWhenDrawn };

const char* changeWaySuffix(ChangeWay way)
{
    static const char* const suffixes[] = {"", "/decode_when_loaded", "/when_drawn"};
    return suffixes[int(way)];
}

// The 95th percentile of `frames` (nearest rank).
double percentile95(std::vector<double> frames)
{
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    const std::size_t rank = (frames.size() * 95 + 99) / 100;
    return frames[std::max<std::size_t>(rank, 1) - 1];
}

// The game's main layers purge unused textures in their set-up, so a scene
// change always loads the new scene's pictures: measured from a blank scene
// with the cache emptied of everything the blank scene does not hold. The
// pictures the scene before would have named are decoded ahead meanwhile
// (as a child looks at that scene before tapping), unless `way` says not.
void sceneChange(benchmark::State& state, const SceneFactory& f, int w, int h, ChangeWay way)
{
    engine::Ref<engine::Sprite> body;
    auto* harness = prepare(std::string("change") + f.name + std::to_string(w), w, h, [&](auto& hs) {
        if (!f.needsBody) return true;
        // The play record as the game fills it before the scene (the display
        // scene's background).
        const bool display = std::string(f.name).find("Display") != std::string::npos;
        return playTo(hs, {f.animal, display ? Stop::Display : Stop::Decorate});
    });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    Director* director = Director::instance();
    engine::TextureCache* textures = engine::TextureCache::shared();
    harness->device()->setCopiesAhead(way != ChangeWay::CopiesWhenDrawn);
    constexpr int kBodyTag = 90000;
    if (f.needsBody) body.reset(decorateBody(f.animal));
    if (f.needsBody && !body)
        body.reset(dynamic_cast<engine::Sprite*>(findVisibleTag(director->getRunningScene(), kBodyTag)));
    double worst = 0;
    double worstWall = 0;
    double allThreads = 0;
    std::vector<double> frames;
    const std::size_t spotBefore = textures->spotDecodes();
    for (auto _ : state) {
        state.PauseTiming();
        // A blank scene in between (holding the body the factory moves on),
        // so the scene's own textures are either all unused (cold) or cached.
        if (f.needsBody && !body) {
            engine::Node* held = findVisibleTag(director->getRunningScene(), kBodyTag);
            body.reset(dynamic_cast<engine::Sprite*>(held));
        }
        engine::Scene* blank = engine::Scene::create();
        if (body) {
            body->removeFromParentAndCleanup(false);
            blank->addChild(body.get());
        }
        director->replaceScene(blank);
        director->mainLoop(kFrame);
        textures->removeUnusedTextures();
        MaterialObj::getInstance()->setGameType(int(f.animal));
        MaterialObj::getInstance()->setEachType(10003);
        textures->decodeAhead(way == ChangeWay::DecodeWhenLoaded ? std::vector<std::string>() : f.ahead());
        textures->aheadDecoder().waitUntilSettled();
        state.ResumeTiming();

        const double tapped = wallMs();
        const double changeCpu = processCpuMs();
        director->replaceScene(throughTransition(f, f.make(body.get())));
        director->setDrawingEnabled(true);
        director->mainLoop(kFrame);
        SDL_RenderFlush(harness->device()->sdl());

        state.PauseTiming();
        frames.push_back(wallMs() - tapped);
        // The rest of the transition, paced as the window paces it (a frame
        // every interval, the loop asleep in between): no frame of it may
        // be dropped either.
        sleepUntil(tapped + kFrameMs);
        while (director->isInTransition()) {
            const double before = threadCpuMs();
            const double beforeWall = wallMs();
            director->mainLoop(kFrame);
            SDL_RenderFlush(harness->device()->sdl());
            worst = std::max(worst, threadCpuMs() - before);
            frames.push_back(wallMs() - beforeWall);
            worstWall = std::max(worstWall, frames.back());
            sleepUntil(beforeWall + kFrameMs);
        }
        allThreads += processCpuMs() - changeCpu;
        director->setDrawingEnabled(false);
        if (f.needsBody) body.reset(); // found again in the new scene
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_wall_ms"] = worstWall;
    state.counters["p95_wall_ms"] = percentile95(frames);
    state.counters["all_cpu_ms"] = allThreads / double(state.iterations());
    // Pictures the changes decoded on the drawing thread, per change.
    state.counters["spot_decodes"] = double(textures->spotDecodes() - spotBefore) / double(state.iterations());
    harness->device()->setCopiesAhead(true);
}

// --- the opening over window sizes --------------------------------------------------

// Landscape sizes and tall phone screens: a frame's cost should follow its
// pixels, whatever the shape of the window.
constexpr std::pair<int, int> kOpeningSizes[] = {{960, 640},   {1920, 1080}, {3840, 2160},
                                                 {1080, 2400}, {1290, 2796}, {1440, 2960},
                                                 {1440, 3200}, {2160, 3840}};
constexpr int kOpeningFrames = 90;
// Each size is played three times, once each (the fastest counts), timed
// by the CPU of every thread.
constexpr const char* kOpeningRuns = "/iterations:1/repeats:3/process_time";

// The start scene from its first frame, kOpeningFrames frames drawn whole as
// the headless runner draws them (the copies are made on the way).
void opening(benchmark::State& state, int w, int h)
{
    auto* harness = prepare("opening" + std::to_string(w) + "x" + std::to_string(h), w, h,
                            [](auto&) { return true; });
    Director* director = Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        MaterialObj::getInstance()->reset();
        director->setDrawingEnabled(false);
        harness->runScene(StartScene::scene());
        director->setDrawingEnabled(true);
        state.ResumeTiming();
        for (int i = 0; i < kOpeningFrames; ++i) {
            director->mainLoop(kFrame);
            SDL_RenderFlush(harness->device()->sdl());
        }
    }
    director->setDrawingEnabled(false);
    state.counters["copy_MB"] = double(harness->device()->scaledCopyBytes()) / (1 << 20);
}

// --- start-up -------------------------------------------------------------------------

// The writable folders a start-up benchmark starts on, made once.
enum class StartFolder { Empty, ThreeLarge, ManyFiles, ManyFilesCountLost };
constexpr std::pair<StartFolder, const char*> kStartFolders[] = {
    {StartFolder::Empty, "empty"},
    {StartFolder::ThreeLarge, "three_3840x2160"},
    {StartFolder::ManyFiles, "many_files"},
    {StartFolder::ManyFilesCountLost, "many_files_count_lost"},
};
constexpr int kManyFiles = 100000;
constexpr const char* kStartupRuns = "/iterations:5/repeats:3";

// The folder that holds the start-up folders (made on first use, removed by removeStartFolders).
const std::string& startFoldersRoot()
{
    static const std::string root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-startup-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }();
    return root;
}

std::string startFolderPath(StartFolder which)
{
    return startFoldersRoot() + std::to_string(static_cast<int>(which)) + "/";
}

void removeStartFolders()
{
    std::error_code ignored;
    if (!startFoldersRoot().empty()) std::filesystem::remove_all(startFoldersRoot(), ignored);
}

// Three pictures saved through the save button of a 3840x2160 display
// scene, each reported by the host, copied into `folder`.
bool saveThreeLargePictures(const std::string& folder)
{
    testsupport::EngineHarness harness(3840, 2160, true);
    if (!playTo(harness, {Animal::Bear, Stop::Display})) return false;
    for (int i = 0; i < 3; ++i) {
        engine::Node* save = findButton(Director::instance()->getRunningScene(), "ui_button_save.png");
        if (!save) return false;
        harness.tapNode(save);
        harness.step();
        ZVSharers::pictureDidSave(1);
    }
    std::error_code error;
    std::filesystem::copy(harness.writablePath(), folder, std::filesystem::copy_options::recursive, error);
    return !error;
}

bool makeStartFolder(StartFolder which)
{
    const std::string folder = startFolderPath(which);
    std::error_code error;
    if (std::filesystem::exists(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    if (which == StartFolder::ThreeLarge) return saveThreeLargePictures(folder);
    if (which == StartFolder::Empty) return true;
    for (int i = 0; i < kManyFiles; ++i) std::ofstream(folder + "other-" + std::to_string(i) + ".txt");
    return true;
}

// A new engine context at 960x640 (outside the timing), then, timed: the
// folder taken into use, the start scene made and its first frame drawn.
void startup(benchmark::State& state, StartFolder which)
{
    if (!makeStartFolder(which)) {
        state.SkipWithError("the folder could not be made");
        return;
    }
    const std::string folder = startFolderPath(which);
    for (auto _ : state) {
        state.PauseTiming();
        // A damaged settings file: the count comes back from the listing.
        if (which == StartFolder::ManyFilesCountLost) std::ofstream(folder + "settings.txt") << "damaged";
        auto harness = std::make_unique<testsupport::EngineHarness>(960, 640, true);
        MaterialObj::getInstance()->reset();
        state.ResumeTiming();
        engine::FileUtils::shared()->setWritablePath(folder);
        Director::instance()->setDrawingEnabled(true);
        harness->runScene(StartScene::scene());
        SDL_RenderFlush(harness->device()->sdl());
        state.PauseTiming();
        Director::instance()->setDrawingEnabled(false);
        harness.reset();
        state.ResumeTiming();
    }
}

// --- saving -------------------------------------------------------------------------

void saveEngine(benchmark::State& state)
{
    auto* harness = prepare("save", 1920, 1080,
                            [](auto& hs) { return playTo(hs, {Animal::Bear, Stop::Display}); });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    engine::Settings* settings = engine::Settings::shared();
    for (auto _ : state) {
        const int number = settings->getIntegerForKey("PICTURE", 0);
        engine::Node* save = findButton(Director::instance()->getRunningScene(), "ui_button_save.png");
        if (!save) {
            state.SkipWithError("no save button");
            return;
        }
        harness->tapNode(save);
        harness->step();
        ZVSharers::pictureDidSave(1);
        state.PauseTiming();
        const std::filesystem::path file = harness->writablePath() + std::to_string(number) + ".png";
        if (settings->getIntegerForKey("PICTURE", 0) != number + 1 || !std::filesystem::exists(file)) {
            state.SkipWithError("no picture saved");
            return;
        }
        state.counters["KB"] = double(std::filesystem::file_size(file)) / 1024.0;
        std::filesystem::remove(file);
        state.ResumeTiming();
    }
}

void saveNaive(benchmark::State& state)
{
    auto* harness = prepare("save", 1920, 1080,
                            [](auto& hs) { return playTo(hs, {Animal::Bear, Stop::Display}); });
    if (!harness) {
        state.SkipWithError("the play did not reach the scene");
        return;
    }
    const std::string path = harness->writablePath() + "naive.png";
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
    for (auto _ : state) {
        drawFrame(harness->device());
        SDL_RenderReadPixels(harness->device()->sdl(), nullptr, frame->format->format, frame->pixels, frame->pitch);
        if (IMG_SavePNG(frame, path.c_str()) != 0) state.SkipWithError("IMG_SavePNG failed");
    }
    state.counters["KB"] = double(std::filesystem::file_size(path)) / 1024.0;
    SDL_FreeSurface(frame);
}

void registerAll()
{
    auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseRealTime(); };
    for (const auto& [w, h] : kFrameSizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        ms(benchmark::RegisterBenchmark(("Frame/memcpy/" + size).c_str(), frameCopy, w, h));
        for (const Point& p : framePoints()) {
            const std::string base = "Frame/" + pointName(p) + "/" + size;
            ms(benchmark::RegisterBenchmark((base + "/graph").c_str(), frameGraph, p, w, h, true));
            if (w == 3840)
                ms(benchmark::RegisterBenchmark((base + "/graph_in_order").c_str(), frameGraph, p, w, h, false));
            ms(benchmark::RegisterBenchmark((base + "/straight").c_str(), frameStraight, p, w, h));
        }
    }
    for (Motion m : {Motion::Mouth, Motion::PopupFall, Motion::Paging})
        for (bool changesOnly : {true, false})
            ms(benchmark::RegisterBenchmark((std::string("Damaged/") + motionName(m) + "/1920x1080/" +
                                             (changesOnly ? "changes" : "whole")).c_str(),
                                            damagedFrames, m, changesOnly));
    ms(benchmark::RegisterBenchmark("Headless/cat_decorate", headless, false));
    ms(benchmark::RegisterBenchmark("Headless/cat_decorate_popup_dropping", headless, true));
    // Each change with its copies made ahead (the game's way) and, as the
    // baseline, made when first drawn.
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{3840, 2160}})
        for (const SceneFactory& f : kFactories)
            for (ChangeWay way : {ChangeWay::Ahead, ChangeWay::DecodeWhenLoaded, ChangeWay::CopiesWhenDrawn}) {
                if (way != ChangeWay::Ahead && w == 960) continue;
                const std::string name = std::string("SceneChange/") + f.name + "/" + std::to_string(w) + "x"
                                         + std::to_string(h) + changeWaySuffix(way);
                ms(benchmark::RegisterBenchmark(name.c_str(), sceneChange, f, w, h, way)->Iterations(kChangeRuns));
            }
    for (const auto& [w, h] : kOpeningSizes)
        ms(benchmark::RegisterBenchmark(("Opening/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
                                        opening, w, h)
               ->Iterations(1)
               ->Repetitions(3)
               ->MeasureProcessCPUTime()); // the stretch's helper threads count
    for (const auto& [which, name] : kStartFolders)
        ms(benchmark::RegisterBenchmark((std::string("Startup/") + name).c_str(), startup, which)
               ->Iterations(5)
               ->Repetitions(3));
    ms(benchmark::RegisterBenchmark("Save/engine/1920x1080", saveEngine));
    ms(benchmark::RegisterBenchmark("Save/naive/1920x1080", saveNaive));
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double ms = 0;
        double cpuMs = 0;
        std::map<std::string, double> counters;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // With repetitions the fastest counts: other load only adds time.
            Result& r = results[run.benchmark_name()];
            const double ms = run.GetAdjustedRealTime();
            if (r.ms == 0 || ms < r.ms) {
                r.ms = ms;
                r.cpuMs = run.GetAdjustedCPUTime();
                for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Result* find(const std::string& name) const
    {
        auto it = results.find(name + "/real_time");
        return it == results.end() ? nullptr : &it->second;
    }
    std::map<std::string, Result> results;
};

// Time per frame and per megapixel of the opening at each size, and each
// size's cost per megapixel over that of 1920x1080: a few times at most
// when no size falls off a cliff (a background too large to keep once made
// tall windows 50 to 100 times dearer).
void printOpening(const RecordingReporter& r)
{
    const auto* base = r.find(std::string("Opening/1920x1080") + kOpeningRuns);
    const double basePerMpix = base ? base->cpuMs / kOpeningFrames / (1920 * 1080 / 1e6) : 0;
    std::printf("\nFIGURES opening, %d frames of the start scene, ms of CPU (a size whose megapixel "
                "costs over 5 times that of 1920x1080 is marked CLIFF; larger frames leave the caches, "
                "a tall window's background is wider than the window)\n",
                kOpeningFrames);
    std::printf("%-11s %9s %9s %9s %8s %8s\n", "size", "all", "frame", "per Mpix", "ratio", "copy MB");
    for (const auto& [w, h] : kOpeningSizes) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const auto* o = r.find("Opening/" + size + kOpeningRuns);
        if (!o) continue;
        const double frame = o->cpuMs / kOpeningFrames;
        const double perMpix = frame / (double(w) * h / 1e6);
        const double ratio = basePerMpix > 0 ? perMpix / basePerMpix : 0;
        std::printf("%-11s %9.1f %9.2f %9.3f %8.2f %8.0f %s\n", size.c_str(), o->cpuMs, frame, perMpix, ratio,
                    o->counters.at("copy_MB"), ratio > 5 ? "CLIFF" : "");
    }
}

// A change's first frame (tap, factory, set-up, first drawing) and the
// worst later frame of its transition, wall clock; the CPU of the drawing
// thread in that frame; the CPU of every thread over the whole change; the
// 95th percentile of all its frames, wall clock; pictures decoded on the
// drawing thread per change.
struct ChangeFigures {
    double first = -1, firstCpu = -1, worst = -1, worstCpu = -1, allCpu = -1, p95 = -1, spot = -1;
    double frame() const { return std::max(first, worst); }
    double frameCpu() const { return std::max(firstCpu, worstCpu); }
};

ChangeFigures changeFigures(const RecordingReporter& r, const std::string& name)
{
    ChangeFigures c;
    if (const auto* b = r.find(name + "/iterations:" + std::to_string(kChangeRuns))) {
        c.first = b->ms;
        c.firstCpu = b->cpuMs;
        c.worst = b->counters.at("worst_wall_ms");
        c.worstCpu = b->counters.at("worst_ms");
        c.allCpu = b->counters.at("all_cpu_ms");
        c.p95 = b->counters.at("p95_wall_ms");
        c.spot = b->counters.at("spot_decodes");
    }
    return c;
}

void printSceneChanges(const RecordingReporter& r)
{
    std::printf("\nFIGURES scene change, ms, frames paced at 60 Hz as the window paces them, with the picture set the "
                "runners choose for the size: the worst frame (the larger of the first: tap, factory, set-up, first "
                "drawing; and the worst later frame of the transition), wall clock, in brackets the drawing thread's "
                "CPU, then the 95th percentile of the change's frames and the pictures decoded on the drawing thread "
                "per change; pictures decoded ahead (now) / decoded when loaded (before) / copies made when first "
                "drawn (goals: under 16.7 at 1920x1080 and 2400x1080, 33 at 3840x2160; wall clock counts other load "
                "on the machine, the CPU does not)\n");
    std::printf("%-26s %7s | %-50s | %-50s | %-50s | %s\n", "scene", "960x640", "1920x1080 now / before / when drawn",
                "2400x1080 now / before / when drawn", "3840x2160 now / before / when drawn", "wall, cpu, p95");
    int missedWall = 0;
    int missedCpu = 0;
    int missedP95 = 0;
    for (const SceneFactory& f : kFactories) {
        const std::string base = std::string("SceneChange/") + f.name + "/";
        const ChangeFigures c = changeFigures(r, base + "960x640");
        std::printf("%-26s %7.1f", f.name, c.frame());
        bool wall = true;
        bool cpu = true;
        bool p95 = true;
        for (const char* size : {"1920x1080", "2400x1080", "3840x2160"}) {
            const ChangeFigures a = changeFigures(r, base + size);
            const ChangeFigures b = changeFigures(r, base + size + changeWaySuffix(ChangeWay::DecodeWhenLoaded));
            const ChangeFigures d = changeFigures(r, base + size + changeWaySuffix(ChangeWay::CopiesWhenDrawn));
            std::printf(" | %5.1f (%4.1f) %4.1f %2.0f / %5.1f (%4.1f) %4.1f %2.0f / %5.1f %4.1f", a.frame(), a.frameCpu(),
                        a.p95, a.spot, b.frame(), b.frameCpu(), b.p95, b.spot, d.frame(), d.p95);
            const double goal = size[0] == '3' ? 33 : 16.7;
            wall = wall && a.first >= 0 && a.frame() < goal;
            cpu = cpu && a.first >= 0 && a.frameCpu() < goal;
            p95 = p95 && a.first >= 0 && a.p95 < goal;
        }
        std::printf(" | %s, %s, %s\n", wall ? "met" : "MISSED", cpu ? "met" : "MISSED", p95 ? "met" : "MISSED");
        missedWall += wall ? 0 : 1;
        missedCpu += cpu ? 0 : 1;
        missedP95 += p95 ? 0 : 1;
    }
    std::printf("scene change goals missed by %d of %zu changes on the wall clock, %d on the drawing thread's CPU, "
                "%d at the 95th percentile\n",
                missedWall, std::size(kFactories), missedCpu, missedP95);
}

// Each scene's whole frame over a memcpy of the frame, CPU (goal: at most
// 2), drawn row by row and, as before, one draw after another.
void printOverMemcpy(const RecordingReporter& r, int w, int h)
{
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const auto* copy = r.find("Frame/memcpy/" + size);
    if (!copy) return;
    std::printf("\nFIGURES whole frame at %s over a memcpy of the frame (%.2f ms), CPU (goal at most 2); "
                "before: one draw after another over the whole window (DRESSUP_PICTURE_DENSITY=%s)\n",
                size.c_str(), copy->cpuMs, std::getenv("DRESSUP_PICTURE_DENSITY") ? std::getenv("DRESSUP_PICTURE_DENSITY") : "unset: the set the runners choose");
    std::printf("%-28s %10s %6s | %10s %6s | %s\n", "scene", "now", "ratio", "before", "ratio", "faster");
    double worst = 0;
    double worstBefore = 0;
    for (const Point& p : framePoints()) {
        const std::string base = "Frame/" + pointName(p) + "/" + size;
        const auto* g = r.find(base + "/graph");
        const auto* b = r.find(base + "/graph_in_order");
        if (!g) continue;
        worst = std::max(worst, g->cpuMs / copy->cpuMs);
        std::printf("%-28s %7.2f ms %5.2fx", pointName(p).c_str(), g->cpuMs, g->cpuMs / copy->cpuMs);
        if (b) {
            worstBefore = std::max(worstBefore, b->cpuMs / copy->cpuMs);
            std::printf(" | %7.2f ms %5.2fx | %5.2fx", b->cpuMs, b->cpuMs / copy->cpuMs, b->cpuMs / g->cpuMs);
        }
        std::printf("\n");
    }
    std::printf("worst %.2fx (before %.2fx): %s\n", worst, worstBefore, worst <= 2 ? "met" : "MISSED");
}

// Start-up over each folder against the empty one, beside the figures
// measured before the gallery showed thumbnails and the folder was listed
// once (the whole runner's start-up then: 32 ms empty, 419 ms with three
// pictures saved at 3840x2160; 100,000 files added 43 ms, and 90 ms more
// with the count lost).
void printStartup(const RecordingReporter& r)
{
    const auto* empty = r.find(std::string("Startup/empty") + kStartupRuns);
    if (!empty) return;
    std::printf("\nFIGURES start-up at 960x640 (folder taken into use, start scene, first frame), ms; "
                "empty folder %.1f\n", empty->ms);
    const struct {
        const char* name;
        const char* before;
        double goal; // ratio to the empty folder; 0: none
    } rows[] = {{"three_3840x2160", "13x (419 / 32 ms)", 1.5},
                {"many_files", "+43 ms", 0},
                {"many_files_count_lost", "+133 ms (43 + 90)", 0}};
    for (const auto& row : rows) {
        const auto* f = r.find(std::string("Startup/") + row.name + kStartupRuns);
        if (!f) continue;
        const double ratio = f->ms / empty->ms;
        std::printf("%-22s %7.1f ms, %+6.1f ms, %5.2fx the empty folder (before: %s)", row.name, f->ms,
                    f->ms - empty->ms, ratio, row.before);
        if (row.goal > 0) std::printf(" goal at most %.1fx: %s", row.goal, ratio <= row.goal ? "met" : "MISSED");
        std::printf("\n");
    }
}

void printFigures(const RecordingReporter& r)
{
    // CPU time of the pinned core: on a shared machine other load only adds
    // wall-clock time.
    std::printf("\nFIGURES frame, ms of CPU (goals: under 4 ms at 1920x1080 and 16.7 ms at 3840x2160)\n");
    std::printf("%-28s", "scene");
    for (const auto& [w, h] : kFrameSizes)
        std::printf(" %9dx%-4d %8s %6s", w, h, "straight", "ratio");
    std::printf(" goals\n%-28s", "memcpy of the frame");
    for (const auto& [w, h] : kFrameSizes) {
        const auto* c = r.find("Frame/memcpy/" + std::to_string(w) + "x" + std::to_string(h));
        std::printf(" %14.2f %8s %6s", c ? c->cpuMs : -1.0, "", "");
    }
    std::printf("\n");
    int missed = 0;
    for (const Point& p : framePoints()) {
        std::printf("%-28s", pointName(p).c_str());
        bool met = true;
        for (const auto& [w, h] : kFrameSizes) {
            const std::string base = "Frame/" + pointName(p) + "/" + std::to_string(w) + "x" + std::to_string(h);
            const auto* g = r.find(base + "/graph");
            const auto* s = r.find(base + "/straight");
            if (!g || !s) {
                std::printf(" %14s %8s %6s", "-", "-", "-");
                met = false;
                continue;
            }
            std::printf(" %14.2f %8.1f %6.1f", g->cpuMs, s->cpuMs, s->cpuMs / g->cpuMs);
            if ((h == 1080 && g->cpuMs > 4) || (h == 2160 && g->cpuMs > 16.7)) met = false;
        }
        std::printf(" %s\n", met ? "met" : "MISSED");
        missed += met ? 0 : 1;
    }
    std::printf("frame goals missed by %d of %zu scenes\n", missed, framePoints().size());
    printOverMemcpy(r, 3840, 2160);

    for (const char* name : {"Headless/cat_decorate", "Headless/cat_decorate_popup_dropping"})
        if (const auto* h = r.find(name)) {
            const double fps = h->counters.at("frames/s");
            std::printf("FIGURES headless %-40s %9.0f frames/s, %6.0f times real time (goal 2000: %s)\n", name, fps,
                        fps / 60, fps >= 2000 ? "met" : "MISSED");
        }
    std::printf("\nFIGURES frames redrawing only what changed, cat decorate scene 1920x1080, per frame (CPU)\n");
    for (Motion m : {Motion::Mouth, Motion::PopupFall, Motion::Paging}) {
        const std::string base = std::string("Damaged/") + motionName(m) + "/1920x1080/";
        const auto* c = r.find(base + "changes");
        const auto* w = r.find(base + "whole");
        if (!c || !w) continue;
        std::printf("%-11s changes %.3f Mpix in %.3f ms (%.0f %% of frames drawn), whole %.3f Mpix in %.3f ms: "
                    "%.1f times fewer pixels, %.1f times faster\n",
                    motionName(m), c->counters.at("Mpix/frame"), c->cpuMs, 100 * c->counters.at("drawn"),
                    w->counters.at("Mpix/frame"), w->cpuMs,
                    w->counters.at("Mpix/frame") / std::max(1e-9, c->counters.at("Mpix/frame")),
                    w->cpuMs / c->cpuMs);
    }
    printSceneChanges(r);
    printOpening(r);
    printStartup(r);
    const auto* e = r.find("Save/engine/1920x1080");
    const auto* n = r.find("Save/naive/1920x1080");
    if (e && n)
        std::printf("\nFIGURES save 1920x1080 tap to host report: engine %.1f ms (%.0f KB), naive read-back + "
                    "IMG_SavePNG %.1f ms (%.0f KB): %.1f times faster\n",
                    e->ms, e->counters.at("KB"), n->ms, n->counters.at("KB"), n->ms / e->ms);
}

} // namespace

int main(int argc, char** argv)
{
    gameplay::setEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    stage().straight.reset();
    stage().harness.reset();
    removeStartFolders();
    printFigures(reporter);
    benchmark::Shutdown();
    return 0;
}
