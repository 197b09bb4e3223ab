// Every scene's main layer owns what it made by handles: created alone (no
// scene() to add its corner layers) it frees them with itself, and a scene
// factory whose set-up fails frees everything the set-up made. Run under
// LeakSanitizer (scripts/test --sanitize), a leak anywhere here fails the run;
// in every build the weak handles below must come back empty.
#include "engine/Object.h"
#include "engine/Scene.h"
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

#include <string>
#include <type_traits>
#include <typeinfo>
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

class SceneOwnership : public ::testing::Test {
protected:
    testsupport::EngineHarness harness;
};

template <class L>
class MainLayer : public SceneOwnership {};

struct Names {
    template <class L>
    static std::string GetName(int)
    {
        // The class name, from its mangled form "<length><name>".
        const std::string mangled = typeid(L).name();
        return mangled.substr(mangled.find_first_not_of("0123456789"));
    }
};

using Layers = ::testing::Types<Cat_SelectCatScene, Dog_SelectDogScene, Bear_SelectBearScene, Rabbit_SelectRabbitScene,
                                Cat_DecorateScene, Cat_ChangeBackgroundScene, Dog_DecorateScene, Bear_DecorateScene,
                                Rabbit_DecorateScene, Cat_DisplayScene, Dog_DisplayScene, Bear_DisplayScene,
                                Rabbit_DisplayScene>;
TYPED_TEST_SUITE(MainLayer, Layers, Names);

TYPED_TEST(MainLayer, CreatedAloneFreesWhatItMade)
{
    TypeParam* layer = TypeParam::create();
    ASSERT_NE(layer, nullptr);
    const Watch w = watch(layer);
    ASSERT_TRUE(w.held.get()) << "the set-up made the layer it holds";
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(w.main.get()) << "the main layer is freed with the pool";
    EXPECT_FALSE(w.held.get()) << "and the layer it held with it";
}

TYPED_TEST(MainLayer, FailedSetUpFreesWhatItMade)
{
    Failing<TypeParam>::lastSetUp = {};
    Failing<TypeParam>::heldWhileSettingUp = false;
    EXPECT_EQ(composeScene<Failing<TypeParam>>(), nullptr);
    ASSERT_TRUE(Failing<TypeParam>::heldWhileSettingUp) << "the set-up ran and made its layers";
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(Failing<TypeParam>::lastSetUp.main.get());
    EXPECT_FALSE(Failing<TypeParam>::lastSetUp.held.get());
}

TYPED_TEST(MainLayer, ComposedSceneFreesEverythingWithIt)
{
    engine::Scene* scene = composeScene<TypeParam>();
    ASSERT_NE(scene, nullptr);
    const engine::WeakRef<engine::Object> weakScene(scene);
    TypeParam* layer = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* hit = dynamic_cast<TypeParam*>(child.get())) layer = hit;
    ASSERT_NE(layer, nullptr);
    const Watch w = watch(layer);
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(weakScene.get());
    EXPECT_FALSE(w.main.get());
    EXPECT_FALSE(w.held.get());
}

TEST_F(SceneOwnership, StartSceneCreatedAloneIsFreed)
{
    StartScene* layer = StartScene::create();
    ASSERT_NE(layer, nullptr);
    const engine::WeakRef<engine::Object> weak(layer);
    engine::AutoreleasePool::drain();
    EXPECT_FALSE(weak.get());
}

} // namespace
