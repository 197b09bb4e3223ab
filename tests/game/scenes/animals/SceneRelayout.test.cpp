// A window that changes shape while a scene shows: the scene stays (the same
// scene, its state kept), its buttons stand where a play begun at the new
// shape puts them, all inside the window, and a tap reaches the moved button.
#include "SceneProbe.h"
#include "app/MaterialObj.h"
#include "engine/input/FocusRing.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/TouchAreas.h"
#include "engine/scene/Transition.h"
#include "engine/services/Settings.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "scenes/display/Bear_DisplayScene.h"
#include "scenes/select/Cat_SelectCatScene.h"
#include "scenes/start/StartScene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Shape {
    int width;
    int height;
};

// The play starts at the first shape, then the window takes the others in
// turn: wider and lower, then 4:3 (each moves the corners differently).
constexpr Shape kStartShape{960, 640};
constexpr Shape kLaterShapes[] = {{1280, 600}, {1024, 768}};

engine::Node* stage()
{
    engine::Scene* scene = probe::runningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

// The pop-up on show, modal or docked.
PopupSprite* popup()
{
    return probe::find<PopupSprite>(stage());
}

// --- reaching each stage by taps ----------------------------------------------

void reachTitle(testsupport::EngineHarness& harness)
{
    MaterialObj::getInstance()->reset();
    harness.runScene(StartScene::scene());
    harness.advance(1.2f); // the opening
}

// Two saved pictures in the gallery (of another window's shape), the newer
// one open in the viewer.
void reachPictureViewer(testsupport::EngineHarness& harness)
{
    for (int k = 0; k < 2; ++k) {
        engine::Image picture(800, 600);
        std::fill(picture.data(), picture.data() + 800 * 600 * 4, static_cast<std::uint8_t>(60 + 40 * k));
        picture.saveToFile(harness.writablePath() + std::to_string(k) + ".png");
    }
    engine::Settings::shared()->setIntegerForKey("PICTURE", 2);
    reachTitle(harness);
    if (engine::Node* thumbnail = probe::findByTag(stage(), 8001)) harness.tapNode(thumbnail);
    harness.advance(0.4f);
}

void pickAnimal(testsupport::EngineHarness& harness, int animalTag)
{
    reachTitle(harness);
    if (engine::Node* button = probe::findByTag(stage(), animalTag)) harness.tapNode(button);
    harness.advance(0.7f);
}

void reachCatSelection(testsupport::EngineHarness& harness)
{
    pickAnimal(harness, 20000);
}

// The animal's dressing scene, body type 2.
void pickBodyType(testsupport::EngineHarness& harness, int animalTag, float seconds)
{
    pickAnimal(harness, animalTag);
    if (engine::Node* button = probe::findByTag(stage(), BodyType2)) harness.tapNode(button);
    harness.advance(seconds);
}

// Opens category `position` (a modal pop-up drops in) and turns to page 2.
template <class SceneT>
void openModalPageTwo(testsupport::EngineHarness& harness, int animalTag, int position)
{
    pickBodyType(harness, animalTag, 0.7f);
    auto* scene = probe::find<SceneT>(stage());
    if (!scene) return;
    harness.tapNode(scene->getCategoryItem(position));
    harness.advance(0.7f);
    if (PopupSprite* shown = popup()) harness.tapNode(shown->getRightItem());
    harness.step();
}

void reachCatPopup(testsupport::EngineHarness& harness)
{
    openModalPageTwo<Cat_DecorateScene>(harness, 20000, 2);
}

void reachBearPopup(testsupport::EngineHarness& harness)
{
    openModalPageTwo<Bear_DecorateScene>(harness, 20002, 2);
}

void reachDogPopup(testsupport::EngineHarness& harness)
{
    pickBodyType(harness, 20001, 0.7f);
    if (PopupSprite* docked = popup()) harness.tapNode(docked->getRightItem());
    harness.step();
}

void reachRabbitPopup(testsupport::EngineHarness& harness)
{
    pickBodyType(harness, 20003, 1.3f);
    auto* rabbit = probe::find<Rabbit_DecorateScene>(stage());
    if (!rabbit) return;
    harness.tapNode(rabbit->getCategoryItem(3));
    harness.step();
    if (PopupSprite* docked = popup()) harness.tapNode(docked->getRightItem());
    harness.step();
}

// Past the cat's dressing: the entertainment items, page 2.
void reachCatBackgroundPopup(testsupport::EngineHarness& harness)
{
    pickBodyType(harness, 20000, 0.7f);
    if (auto* cat = probe::find<Cat_DecorateScene>(stage())) harness.tapNode(cat->getDoneItem());
    harness.advance(0.7f);
    auto* scene = probe::find<Cat_ChangeBackgroundScene>(stage());
    if (!scene) return;
    harness.tapNode(scene->getCategoryItem(0));
    harness.advance(0.7f);
    if (PopupSprite* shown = popup()) harness.tapNode(shown->getRightItem());
    harness.step();
}

void reachBearDisplay(testsupport::EngineHarness& harness)
{
    pickBodyType(harness, 20002, 0.7f);
    if (auto* bear = probe::find<Bear_DecorateScene>(stage())) harness.tapNode(bear->getDoneItem());
    harness.advance(0.7f);
}

// --- what a stage shows -------------------------------------------------------

// The play's state that a new shape must keep: the record, and the pop-up's
// page when one is up.
std::string playState()
{
    const MaterialObj& r = *MaterialObj::getInstance();
    std::string state = std::to_string(r.getGameType()) + " " + std::to_string(r.getEachType()) + " " +
                        r.getAnim() + " " + r.getHead() + " " + r.getEye() + " " + r.getCoat() + " " +
                        r.getHeadwear() + " " + r.getAccessories() + " " + r.getBackground() + " " +
                        r.getEntertainment();
    if (PopupSprite* shown = popup())
        state += " page " + std::to_string(shown->getCurrentPage()) + "/" + std::to_string(shown->getPageCount());
    return state;
}

struct Button {
    int tag;
    std::string name; // tag and picture
    float left, top, right, bottom; // window pixels, origin top left
};

// Every visible, enabled button of the stage, in drawing order.
std::vector<Button> buttons()
{
    std::vector<engine::MenuItem*> items;
    probe::collect(stage(), items);
    std::vector<Button> out;
    engine::Director& director = *engine::Director::instance();
    for (engine::MenuItem* item : items) {
        if (!item->isVisibleOnStage() || !item->isEnabled()) continue;
        const engine::Size size = item->getContentSize();
        const engine::Vec2 a = director.sceneToView(item->convertToWorldSpace({0, 0}));
        const engine::Vec2 b = director.sceneToView(item->convertToWorldSpace({size.width, size.height}));
        std::string picture;
        if (auto* image = dynamic_cast<engine::MenuItemImage*>(item)) picture = probe::pictureOf(image->getNormalImage());
        // A saved picture by its file name: the folder is each play's own.
        picture = picture.substr(picture.find_last_of('/') + 1);
        out.push_back({item->getTag(), std::to_string(item->getTag()) + " " + picture, std::min(a.x, b.x), std::min(a.y, b.y),
                       std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return out;
}

// Gallery thumbnails are tagged 8000 + picture number.
bool isThumbnail(const Button& b)
{
    return b.tag >= 8000 && b.tag < 9000;
}

// The buttons as text, to a tenth of a pixel.
std::vector<std::string> layout(const std::vector<Button>& shown)
{
    std::vector<std::string> lines;
    for (const Button& b : shown) {
        char text[96];
        std::snprintf(text, sizeof text, " %.1f %.1f %.1f %.1f", b.left, b.top, b.right, b.bottom);
        lines.push_back(b.name + text);
    }
    return lines;
}

// --- after the last shape, a tap on a moved button does its work --------------

bool tapFirstAnimal(testsupport::EngineHarness& harness)
{
    harness.tapNode(probe::findByTag(stage(), 20000));
    harness.advance(0.7f);
    return probe::find<Cat_SelectCatScene>(stage()) != nullptr && MaterialObj::getInstance()->getGameType() == 0;
}

bool tapBodyType(testsupport::EngineHarness& harness)
{
    harness.tapNode(probe::findByTag(stage(), BodyType3));
    harness.advance(0.7f);
    return MaterialObj::getInstance()->getEachType() == BodyType3;
}

// The first item of page 2 is worn: the record changes.
bool tapPopupItem(testsupport::EngineHarness& harness)
{
    PopupSprite* shown = popup();
    if (!shown || shown->getItemArray()->count() == 0) return false;
    const std::string before = playState();
    harness.tapNode(shown->getItemArray()->objectAtIndex(0));
    harness.step();
    return playState() != before;
}

// The picture in the viewer closes it.
bool tapViewer(testsupport::EngineHarness& harness)
{
    engine::Node* viewer = probe::findByTag(stage(), 5000);
    if (!viewer) return false;
    harness.tapNode(probe::find<engine::MenuItemImage>(viewer));
    return probe::findByTag(stage(), 5000) == nullptr;
}

// Save writes the picture at the window's size now.
bool tapSave(testsupport::EngineHarness& harness)
{
    harness.tapNode(probe::findButton(stage(), "ui_button_save.png"));
    harness.step();
    engine::Image picture;
    const Shape last = kLaterShapes[std::size(kLaterShapes) - 1];
    return picture.loadFromFile(harness.writablePath() + "0.png") && picture.width() == last.width &&
           picture.height() == last.height;
}

struct Stage {
    const char* name;
    void (*reach)(testsupport::EngineHarness&);
    bool withPopup;
    bool (*tapMoved)(testsupport::EngineHarness&);
};
void PrintTo(const Stage& c, std::ostream* os) { *os << c.name; }

const Stage kStages[] = {
    {"Title", reachTitle, false, tapFirstAnimal},
    {"TitlePictureViewer", reachPictureViewer, false, tapViewer},
    {"CatSelection", reachCatSelection, false, tapBodyType},
    {"CatPopupPage2", reachCatPopup, true, tapPopupItem},
    {"DogPopupPage2", reachDogPopup, true, tapPopupItem},
    {"BearPopupPage2", reachBearPopup, true, tapPopupItem},
    {"RabbitPopupPage2", reachRabbitPopup, true, tapPopupItem},
    {"CatBackgroundPopupPage2", reachCatBackgroundPopup, true, tapPopupItem},
    {"BearDisplay", reachBearDisplay, false, tapSave},
};

class SceneRelayout : public ::testing::TestWithParam<Stage> {};

// The buttons a play begun at `shape` shows at the stage.
std::vector<std::string> freshLayout(const Stage& s, Shape shape)
{
    testsupport::EngineHarness harness(shape.width, shape.height);
    s.reach(harness);
    return layout(buttons());
}

TEST_P(SceneRelayout, KeepsTheSceneAndMovesItsButtonsWithTheWindow)
{
    const Stage& s = GetParam();
    std::vector<std::vector<std::string>> expected;
    for (const Shape& shape : kLaterShapes) expected.push_back(freshLayout(s, shape));

    testsupport::EngineHarness harness(kStartShape.width, kStartShape.height);
    s.reach(harness);
    engine::Ref<engine::Node> shown(stage());
    const std::string state = playState();
    ASSERT_EQ(popup() != nullptr, s.withPopup) << state;
    if (s.withPopup) {
        ASSERT_EQ(popup()->getCurrentPage(), 1) << "the stage is page 2";
    }
    const std::vector<std::string> before = layout(buttons());

    for (std::size_t i = 0; i < std::size(kLaterShapes); ++i) {
        const Shape shape = kLaterShapes[i];
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        harness.resize(shape.width, shape.height);
        harness.step();
        EXPECT_EQ(stage(), shown.get()) << "the scene is laid out again, not replaced";
        EXPECT_EQ(playState(), state);
        const std::vector<Button> now = buttons();
        EXPECT_EQ(layout(now), expected[i]);
        EXPECT_NE(layout(now), before) << "the buttons moved";
        for (const Button& b : now) {
            // The gallery's thumbnails are a quarter of the window at a
            // fixed height, their lower part below the window at any shape.
            if (isThumbnail(b)) continue;
            EXPECT_GE(b.left, -0.5f) << b.name;
            EXPECT_GE(b.top, -0.5f) << b.name;
            EXPECT_LE(b.right, shape.width + 0.5f) << b.name;
            EXPECT_LE(b.bottom, shape.height + 0.5f) << b.name;
        }
    }
    EXPECT_TRUE(s.tapMoved(harness));
}

INSTANTIATE_TEST_SUITE_P(Stages, SceneRelayout, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

// --- touch areas: big enough for a small finger, never sharing a point ------

constexpr float kEdgeSlack = 0.01f;

bool near(float a, float b)
{
    return std::fabs(a - b) <= kEdgeSlack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.minX() < b.maxX() - kEdgeSlack && b.minX() < a.maxX() - kEdgeSlack &&
           a.minY() < b.maxY() - kEdgeSlack && b.minY() < a.maxY() - kEdgeSlack;
}

// An area short of the minimum on an axis must be stopped there: by the
// window's edge or by a neighbour's area on one of its two sides.
bool boundedOnX(const engine::Rect& a, const std::vector<engine::Rect>& others, float width)
{
    if (a.size.width >= engine::TouchAreas::kMinimumSide - kEdgeSlack) return true;
    if (near(a.minX(), 0) || near(a.maxX(), width)) return true;
    return std::any_of(others.begin(), others.end(),
                       [&](const engine::Rect& o) { return near(a.maxX(), o.minX()) || near(a.minX(), o.maxX()); });
}

bool boundedOnY(const engine::Rect& a, const std::vector<engine::Rect>& others, float height)
{
    if (a.size.height >= engine::TouchAreas::kMinimumSide - kEdgeSlack) return true;
    if (near(a.minY(), 0) || near(a.maxY(), height)) return true;
    return std::any_of(others.begin(), others.end(),
                       [&](const engine::Rect& o) { return near(a.maxY(), o.minY()) || near(a.minY(), o.maxY()); });
}

// A touch just inside the area's corner, outside the art where the area is
// bigger, presses `item` (the touch is then called off, so nothing runs).
void expectCornerPresses(testsupport::EngineHarness& harness, engine::MenuItem* item, const engine::Rect& area)
{
    engine::Director& director = *engine::Director::instance();
    const engine::Vec2 corners[] = {{area.minX() + 0.25f, area.minY() + 0.25f},
                                    {area.maxX() - 0.25f, area.maxY() - 0.25f}};
    for (const engine::Vec2 corner : corners) {
        const engine::Vec2 view = director.sceneToView(corner);
        harness.touchDown(view.x, view.y);
        EXPECT_TRUE(item->isSelected()) << item->getTag() << " at " << corner.x << "," << corner.y;
        director.touchDispatcher().cancelAll();
        harness.step();
    }
}

void expectTouchAreasHold(testsupport::EngineHarness& harness)
{
    const engine::Size win = engine::Director::instance()->getWinSize();
    const std::vector<engine::MenuItem*> items = engine::FocusRing::reachableButtons();
    ASSERT_FALSE(items.empty());
    std::vector<engine::Rect> areas;
    for (engine::MenuItem* item : items) areas.push_back(engine::TouchAreas::areaOf(*item));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Rect& a = areas[i];
        const engine::Rect drawn = engine::TouchAreas::drawnBox(*items[i]);
        SCOPED_TRACE("button " + std::to_string(items[i]->getTag()));
        EXPECT_TRUE(a.minX() <= drawn.minX() && a.maxX() >= drawn.maxX() && a.minY() <= drawn.minY() &&
                    a.maxY() >= drawn.maxY()) << "the area holds the art";
        std::vector<engine::Rect> others = areas;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_TRUE(boundedOnX(a, others, win.width)) << a.size.width << " wide";
        EXPECT_TRUE(boundedOnY(a, others, win.height)) << a.size.height << " high";
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(overlap(a, areas[j])) << "with " << items[j]->getTag();
        expectCornerPresses(harness, items[i], a);
    }
}

class TouchAreasOfStage : public ::testing::TestWithParam<Stage> {};

TEST_P(TouchAreasOfStage, AreBigDisjointPressTheirButtonAndFollowTheWindow)
{
    testsupport::EngineHarness harness(kStartShape.width, kStartShape.height);
    GetParam().reach(harness);
    expectTouchAreasHold(harness);
    const Shape last = kLaterShapes[std::size(kLaterShapes) - 1];
    harness.resize(last.width, last.height);
    harness.step();
    SCOPED_TRACE("after the window changed shape");
    expectTouchAreasHold(harness);
}

INSTANTIATE_TEST_SUITE_P(Stages, TouchAreasOfStage, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
