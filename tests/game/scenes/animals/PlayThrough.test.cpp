// One whole play per animal, by taps: start scene, body type, dress-up,
// result scene, a saved picture, and back to the start scene.
#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "bridge/ZVSharers.h"
#include "engine/scene/Director.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "scenes/display/Dog_DisplayScene.h"
#include "scenes/display/Rabbit_DisplayScene.h"
#include "scenes/start/StartScene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBodySpriteTag = 90000;

// What the player did on a decorate scene: the body and one part put on it.
struct Dressed {
    engine::Sprite* body = nullptr;
    engine::Sprite* part = nullptr;
    engine::MenuItemImage* done = nullptr;
};

// Steps to the clothing with the right arrow, then taps the first item.
Dressed dressDog(testsupport::EngineHarness& harness)
{
    auto* dog = probe::find<Dog_DecorateScene>(probe::runningScene());
    if (!dog) return {};
    for (int i = 0; i < 5; ++i) harness.tapNode(dog->getRightArrow());
    harness.step();
    harness.tapNode(dog->getDockedPopup()->getItemArray()->objectAtIndex(0));
    return {dog->getBodySprite(), dog->getCoatSprite(), dog->getDoneItem()};
}

// Opens the coats, lets the pop-up drop in, taps the second coat.
Dressed dressBear(testsupport::EngineHarness& harness)
{
    auto* bear = probe::find<Bear_DecorateScene>(probe::runningScene());
    if (!bear) return {};
    harness.tapNode(bear->getCategoryItem(2));
    harness.advance(0.7f);
    auto* popup = probe::find<PopupSprite>(bear->getUiLayer());
    if (!popup) return {};
    harness.tapNode(popup->getItemArray()->objectAtIndex(1));
    return {bear->getBodySprite(), bear->getCoatSprite(), bear->getDoneItem()};
}

// Opens the coats and taps the third item.
Dressed dressRabbit(testsupport::EngineHarness& harness)
{
    auto* rabbit = probe::find<Rabbit_DecorateScene>(probe::runningScene());
    if (!rabbit) return {};
    harness.tapNode(rabbit->getCategoryItem(3));
    harness.step();
    harness.tapNode(rabbit->getDockedPopup()->getItemArray()->objectAtIndex(2));
    return {rabbit->getBodySprite(), rabbit->getCoatSprite(), rabbit->getDoneItem()};
}

template <class Display>
bool displayRuns()
{
    return probe::find<Display>(probe::runningScene()) != nullptr;
}

struct Animal {
    const char* name;
    int animalTag;
    int gameType;
    float selectSeconds; // from the body-type tap to the decorate scene
    Dressed (*dress)(testsupport::EngineHarness&);
    bool (*displayShown)();
    const char* partPicture;
};
// Test names print the case, not its bytes.
void PrintTo(const Animal& c, std::ostream* os) { *os << c.name; }

class PlayThrough : public ::testing::TestWithParam<Animal> {
protected:
    testsupport::EngineHarness harness;
};

TEST_P(PlayThrough, FromTheStartSceneToASavedPictureAndBack)
{
    const Animal& animal = GetParam();
    MaterialObj* record = MaterialObj::getInstance();
    record->reset();
    harness.runScene(StartScene::scene());
    harness.advance(1.2f); // the opening animation, when it runs

    engine::Node* animalButton = probe::findByTag(probe::runningScene(), animal.animalTag);
    ASSERT_NE(animalButton, nullptr);
    harness.tapNode(animalButton);
    harness.advance(0.7f);
    EXPECT_EQ(record->getGameType(), animal.gameType);

    engine::Node* bodyTypeButton = probe::findByTag(probe::runningScene(), BodyType2);
    ASSERT_NE(bodyTypeButton, nullptr);
    harness.tapNode(bodyTypeButton);
    harness.advance(animal.selectSeconds);
    EXPECT_EQ(record->getEachType(), BodyType2);

    const Dressed dressed = animal.dress(harness);
    ASSERT_NE(dressed.body, nullptr);
    ASSERT_NE(dressed.part, nullptr);
    EXPECT_EQ(probe::pictureOf(dressed.part), animal.partPicture);
    engine::Ref<engine::Sprite> body(dressed.body);
    engine::Ref<engine::Sprite> part(dressed.part);

    const int mainButtons = harness.effectCount("main_button.wav");
    harness.tapNode(dressed.done);
    harness.step();
    EXPECT_EQ(harness.effectCount("main_button.wav") - mainButtons, 1);
    auto* slide = dynamic_cast<engine::TransitionSlideInR*>(probe::runningScene());
    ASSERT_NE(slide, nullptr);
    EXPECT_FLOAT_EQ(slide->getDuration(), 0.5f);
    harness.advance(0.6f);

    ASSERT_TRUE(animal.displayShown());
    EXPECT_EQ(probe::findByTag(probe::runningScene(), kBodySpriteTag), body.get());
    EXPECT_EQ(part->getParent(), body.get());

    engine::MenuItemImage* save = probe::findButton(probe::runningScene(), "ui_button_save.png");
    ASSERT_NE(save, nullptr);
    harness.tapNode(save);
    harness.step();
    engine::Image picture;
    ASSERT_TRUE(picture.loadFromFile(harness.writablePath() + "0.png"));
    EXPECT_EQ(picture.width(), 480);
    EXPECT_EQ(picture.height(), 320);

    ZVSharers::pictureDidSave(1); // the host's report that the album has it
    engine::MenuItemImage* back = probe::findButton(probe::runningScene(), "ui_button_back.png");
    ASSERT_NE(back, nullptr);
    harness.tapNode(back);
    harness.advance(1.2f);

    EXPECT_NE(probe::find<StartScene>(probe::runningScene()), nullptr);
    EXPECT_EQ(record->getGameType(), 0);
    EXPECT_EQ(record->getEachType(), 0);
    EXPECT_EQ(record->getAnim(), "");
    // The new start scene's gallery shows the saved picture.
    EXPECT_NE(probe::findByTag(probe::runningScene(), 8000), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Animals, PlayThrough,
    ::testing::Values(Animal{"Dog", 20001, GameTypeDog, 0.7f, dressDog, displayRuns<Dog_DisplayScene>, "dog_zs_ys_ys_1.png"},
                      Animal{"Bear", 20002, GameTypeBear, 0.7f, dressBear, displayRuns<Bear_DisplayScene>, "bear_xzt_yst_yst_2.png"},
                      Animal{"Rabbit", 20003, GameTypeRabbit, 1.3f, dressRabbit, displayRuns<Rabbit_DisplayScene>,
                             "rabbit_xzt_yft_yft_3.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// What one scene change loaded: every picture, those the scene before had
// named ahead, and those taken decoded ahead.
struct ChangeLoads {
    std::size_t loaded = 0;
    std::size_t named = 0;
    std::size_t hits = 0;
};

// Waits until the running scene's pictures ahead are decoded (a child
// looks at a scene for a while), then taps `button` and plays `seconds`.
ChangeLoads tapAfterDecodingAhead(testsupport::EngineHarness& harness, engine::Node* button, float seconds)
{
    engine::TextureCache* cache = engine::TextureCache::shared();
    cache->aheadDecoder().waitUntilSettled();
    auto* main = probe::find<QKKeyPadScence>(probe::runningScene());
    const std::vector<std::string> named = main ? main->picturesAhead() : std::vector<std::string>();
    ChangeLoads loads;
    const std::size_t hits = cache->aheadHits();
    cache->setLoadObserver([&](const std::string& file, bool) {
        ++loads.loaded;
        if (std::find(named.begin(), named.end(), file) != named.end()) ++loads.named;
    });
    harness.tapNode(button);
    harness.advance(seconds);
    cache->setLoadObserver({});
    loads.hits = cache->aheadHits() - hits;
    return loads;
}

// Each animal from the start scene to its first dress-up scene: the scene
// before names the new scene's pictures, decoded ahead, so the change takes
// them instead of decoding them (the backgrounds, the animal, the buttons).
TEST(DecodeAhead, EachSceneNamesThePicturesOfTheScenesItLeadsTo)
{
    testsupport::EngineHarness harness;
    if (!engine::TextureCache::shared()->aheadDecoder().hasThreads()) GTEST_SKIP() << "no worker threads";
    struct Step {
        int animalTag;
        float selectSeconds;
    };
    for (const Step step : {Step{20000, 0.7f}, Step{20001, 0.7f}, Step{20002, 0.7f}, Step{20003, 1.3f}}) {
        SCOPED_TRACE(step.animalTag);
        MaterialObj::getInstance()->reset();
        harness.runScene(StartScene::scene());
        harness.advance(1.2f);
        const ChangeLoads toSelect =
            tapAfterDecodingAhead(harness, probe::findByTag(probe::runningScene(), step.animalTag), 0.7f);
        const ChangeLoads toDecorate =
            tapAfterDecodingAhead(harness, probe::findByTag(probe::runningScene(), BodyType2), step.selectSeconds);
        for (const ChangeLoads* change : {&toSelect, &toDecorate}) {
            // Every picture named and loaded was taken decoded ahead, and
            // the names cover most of what the factory loads.
            EXPECT_EQ(change->named, change->hits);
            EXPECT_GE(change->hits * 2, change->loaded);
            EXPECT_GT(change->loaded, 0u);
        }
    }
}

} // namespace
