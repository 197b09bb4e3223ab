// The runner's dump and trace show the game only through what the game's
// inspector gives them.
#include "runner/SceneDump.h"
#include "runner/Trace.h"

#include "engine/scene/Layer.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameInspector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// Adds nothing to a layer but its type, which is what isMainLayer tests.
class MarkedLayer : public engine::Layer {
public:
    static MarkedLayer* create()
    {
        auto* layer = new MarkedLayer;
        layer->init();
        layer->autorelease();
        return layer;
    }
};

// A game that is not the dress-up game: its own record, settings and main layer.
class FakeInspector final : public game::GameInspector {
public:
    std::vector<Field> record() const override { return {{"level", 3}, {"hero", std::string("owl")}, {"won", false}}; }
    // An empty Value stands for a setting without a value; the dump writes it as null and keeps
    // the key.
    std::vector<Field> settings() const override { return {{"SCORE", Value{}}, {"SOUND", true}}; }
    bool isMainLayer(const engine::Node& node) const override
    {
        return dynamic_cast<const MarkedLayer*>(&node) != nullptr;
    }
};

TEST(GameInspector, DumpShowsTheRecordAndSettingsTheGameGives)
{
    FakeInspector game;
    std::string json = runner::SceneDump::dump(game);
    EXPECT_NE(json.find(R"("record":{"level":3,"hero":"owl","won":false})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("settings":{"SCORE":null,"SOUND":true})"), std::string::npos) << json;
    // PICTURE is a settings key of the dress-up game. Its absence shows that the dump adds no key
    // by itself.
    EXPECT_EQ(json.find("PICTURE"), std::string::npos) << json;
}

// The plain layer is added first, so a trace that simply took the first child would fail. The
// second scene has no marked layer and has to come out as null.
TEST(GameInspector, TraceNamesTheSceneByTheLayerTheGameMarks)
{
    // The process id keeps test processes that run at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("inspector-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "trace.jsonl").string();
    FakeInspector game;
    {
        // Lives in an inner block so that it is destroyed, and done with its file, before the file
        // is read below.
        runner::Trace trace(game);
        std::string error;
        ASSERT_TRUE(trace.open(path, error)) << error;
        engine::Ref<engine::Scene> scene(engine::Scene::create());
        scene->addChild(engine::Layer::create());
        scene->addChild(MarkedLayer::create());
        trace.scene(scene.get());
        // This scene is held by no Ref, so it stays with the autorelease pool until the drain
        // below.
        trace.scene(engine::Scene::create());
    }
    // No main loop runs in this test, so the pool is emptied by hand.
    engine::AutoreleasePool::drain();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove_all(folder);
    std::string lines = text.str();
    // Without a line break find gives npos, and the whole text counts as the first line.
    std::string first = lines.substr(0, lines.find('\n'));
    EXPECT_NE(first.find(R"("scene":")"), std::string::npos) << first;
    EXPECT_NE(first.find("MarkedLayer"), std::string::npos) << first;
    EXPECT_NE(lines.find(R"("scene":null)"), std::string::npos) << lines;
}

} // namespace
