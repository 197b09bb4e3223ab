// Every scene's main layer owns what it made by handles: created alone (no
// scene() to add its corner layers) it frees them with itself, and a scene
// factory whose set-up fails frees everything the set-up made. Run under
// LeakSanitizer (scripts/test --sanitize), a leak anywhere here fails the run;
// in every build the weak handles below must come back empty.
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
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
#include "scenes/start/StartScene.h"
#include "support/EngineHarness.h"
#include "uikit/SceneComposer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A layer the main layer made and holds outside its own children (null when
// the family has no look at one).
engine::Node* heldLayer(DressUpScene* layer) { return layer->getUiLayer(); }
engine::Node* heldLayer(DisplayScene* layer) { return layer->getAnimalLayer(); }
engine::Node* heldLayer(SelectScene* layer) { return layer->getTypeButton(0)->getParent()->getParent(); }

// The weak handles of a main layer and of the layer it holds.
struct Watch {
    engine::WeakRef<engine::Object> main;
    engine::WeakRef<engine::Object> held;
};

template <class L>
Watch watch(L* layer)
{
    engine::Node* held = heldLayer(layer);
    return {engine::WeakRef<engine::Object>(layer), engine::WeakRef<engine::Object>(held)};
}

// L whose set-up runs in full and then fails: the two-phase factory must
// delete it, and what its set-up made must go with it.
template <class L>
class Failing : public L {
public:
    inline static Watch lastSetUp;
    inline static bool heldWhileSettingUp = false;

    static Failing* create() { return engine::createAutoreleased<Failing>(); }
    bool init() override
    {
        const bool ranInFull = L::init();
        lastSetUp = watch<L>(this);
        heldWhileSettingUp = lastSetUp.held.get() != nullptr;
        EXPECT_TRUE(ranInFull);
        return false;
    }
};

// The scene factory of L (the scenes handed a body get none).
template <class L>
engine::Scene* composeScene()
{
    if constexpr (std::is_invocable_v<decltype(&L::composeScene), L*, engine::Scene*>)
        return SceneComposer::compose<L>();
    else
        return SceneComposer::compose<L>(nullptr);
}

// Created alone: the pool frees the main layer and the layer it held.
template <class L>
void createdAloneFreesWhatItMade()
{
    L* layer = L::create();
    ASSERT_NE(layer, nullptr);
    const Watch w = watch(layer);
    ASSERT_TRUE(w.held.get()) << "the set-up made the layer it holds";
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(w.main.get()) << "the main layer is freed with the pool";
    EXPECT_FALSE(w.held.get()) << "and the layer it held with it";
}

// A factory whose set-up fails answers null and keeps nothing alive.
template <class L>
void failedSetUpFreesWhatItMade()
{
    Failing<L>::lastSetUp = {};
    Failing<L>::heldWhileSettingUp = false;
    EXPECT_EQ(composeScene<Failing<L>>(), nullptr);
    ASSERT_TRUE(Failing<L>::heldWhileSettingUp) << "the set-up ran and made its layers";
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(Failing<L>::lastSetUp.main.get());
    EXPECT_FALSE(Failing<L>::lastSetUp.held.get());
}

// A composed scene takes its main layer and held layers with it.
template <class L>
void composedSceneFreesEverythingWithIt()
{
    engine::Scene* scene = composeScene<L>();
    ASSERT_NE(scene, nullptr);
    const engine::WeakRef<engine::Object> weakScene(scene);
    L* layer = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* hit = dynamic_cast<L*>(child.get())) layer = hit;
    ASSERT_NE(layer, nullptr);
    const Watch w = watch(layer);
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(weakScene.get());
    EXPECT_FALSE(w.main.get());
    EXPECT_FALSE(w.held.get());
}

// One main layer class and the three checks made for it.
struct LayerCase {
    const char* name;
    void (*createdAlone)();
    void (*failedSetUp)();
    void (*composed)();
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

template <class L>
constexpr LayerCase layerCase(const char* name)
{
    return {name, &createdAloneFreesWhatItMade<L>, &failedSetUpFreesWhatItMade<L>,
            &composedSceneFreesEverythingWithIt<L>};
}

const LayerCase kLayers[] = {
    layerCase<Cat_SelectCatScene>("Cat_SelectCatScene"),
    layerCase<Dog_SelectDogScene>("Dog_SelectDogScene"),
    layerCase<Bear_SelectBearScene>("Bear_SelectBearScene"),
    layerCase<Rabbit_SelectRabbitScene>("Rabbit_SelectRabbitScene"),
    layerCase<Cat_DecorateScene>("Cat_DecorateScene"),
    layerCase<Cat_ChangeBackgroundScene>("Cat_ChangeBackgroundScene"),
    layerCase<Dog_DecorateScene>("Dog_DecorateScene"),
    layerCase<Bear_DecorateScene>("Bear_DecorateScene"),
    layerCase<Rabbit_DecorateScene>("Rabbit_DecorateScene"),
    layerCase<Cat_DisplayScene>("Cat_DisplayScene"),
    layerCase<Dog_DisplayScene>("Dog_DisplayScene"),
    layerCase<Bear_DisplayScene>("Bear_DisplayScene"),
    layerCase<Rabbit_DisplayScene>("Rabbit_DisplayScene"),
};

class SceneOwnership : public ::testing::Test {
protected:
    testsupport::EngineHarness harness;
};

class MainLayer : public SceneOwnership, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(MainLayer, CreatedAloneFreesWhatItMade)
{
    GetParam().createdAlone();
}

TEST_P(MainLayer, FailedSetUpFreesWhatItMade)
{
    GetParam().failedSetUp();
}

TEST_P(MainLayer, ComposedSceneFreesEverythingWithIt)
{
    GetParam().composed();
}

INSTANTIATE_TEST_SUITE_P(Scenes, MainLayer, ::testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneOwnership, StartSceneCreatedAloneIsFreed)
{
    StartScene* layer = StartScene::create();
    ASSERT_NE(layer, nullptr);
    const engine::WeakRef<engine::Object> weak(layer);
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(weak.get());
}

} // namespace
