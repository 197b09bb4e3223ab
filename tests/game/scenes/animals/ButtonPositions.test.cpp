// Every button of the five dress-up scenes stands where the design puts it:
// the numbers below are the design's own (design points in the UI layer, or
// in the main layer for the cat background scene's done button), written
// out here rather than read from the scenes' tables, so that moving a button
// in a table fails a test.
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "scenes/decorate/Bear_DecorateScene.h"
#include "scenes/decorate/Cat_ChangeBackgroundScene.h"
#include "scenes/decorate/Cat_DecorateScene.h"
#include "scenes/decorate/Dog_DecorateScene.h"
#include "scenes/decorate/Rabbit_DecorateScene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A button of a scene: how to find it, its tag (0: not checked) and its centre.
struct ButtonPin {
    const char* name;
    engine::Scene* (*scene)();
    std::function<engine::MenuItemImage*(DressUpScene*)> find;
    int tag;
    engine::Vec2 centre;
};

void PrintTo(const ButtonPin& c, std::ostream* os) { *os << c.name; }

engine::Scene* catBackgroundScene() { return Cat_ChangeBackgroundScene::scene(nullptr); }

auto category(int position)
{
    return [position](DressUpScene* scene) { return scene->getCategoryItem(position); };
}
auto done()
{
    return [](DressUpScene* scene) { return scene->getDoneItem(); };
}
auto dogArrow(bool left)
{
    return [left](DressUpScene* scene) {
        auto* dog = dynamic_cast<Dog_DecorateScene*>(scene);
        return dog ? (left ? dog->getLeftArrow() : dog->getRightArrow()) : nullptr;
    };
}

const ButtonPin kPins[] = {
    {"CatBody", &Cat_DecorateScene::scene, category(0), 70001, {220.8f, 252.8f}},
    {"CatEyes", &Cat_DecorateScene::scene, category(1), 70002, {309.6f, 252.8f}},
    {"CatCoat", &Cat_DecorateScene::scene, category(2), 70003, {396, 252.8f}},
    {"CatAccessories", &Cat_DecorateScene::scene, category(3), 70004, {264, 160}},
    {"CatHeadwear", &Cat_DecorateScene::scene, category(4), 70005, {360, 160}},
    {"CatDone", &Cat_DecorateScene::scene, done(), 0, {302.4f, 89.6f}},
    {"CatEntertainment", &catBackgroundScene, category(0), 9000, {220.8f, 224}},
    {"CatBackground", &catBackgroundScene, category(1), 9001, {336, 224}},
    {"CatBackgroundDone", &catBackgroundScene, done(), 0, {302.4f, 89.6f}},
    {"DogLeftArrow", &Dog_DecorateScene::scene, dogArrow(true), 0, {240, 297.6f}},
    {"DogRightArrow", &Dog_DecorateScene::scene, dogArrow(false), 0, {412.8f, 297.6f}},
    {"DogDone", &Dog_DecorateScene::scene, done(), 0, {326.4f, 83.2f}},
    {"BearBody", &Bear_DecorateScene::scene, category(0), 70001, {230.4f, 246.4f}},
    {"BearEyes", &Bear_DecorateScene::scene, category(1), 70002, {319.2f, 259.2f}},
    {"BearCoat", &Bear_DecorateScene::scene, category(2), 70003, {405.6f, 246.4f}},
    {"BearHeadwear", &Bear_DecorateScene::scene, category(3), 70004, {235.2f, 160}},
    {"BearAccessories", &Bear_DecorateScene::scene, category(4), 70005, {324, 150.4f}},
    {"BearBackground", &Bear_DecorateScene::scene, category(5), 70006, {408, 160}},
    {"BearDone", &Bear_DecorateScene::scene, done(), 0, {302.4f, 89.6f}},
    {"RabbitBackground", &Rabbit_DecorateScene::scene, category(0), 70001, {240, 252.8f}},
    {"RabbitBody", &Rabbit_DecorateScene::scene, category(1), 70002, {283.2f, 278.4f}},
    {"RabbitEyes", &Rabbit_DecorateScene::scene, category(2), 70003, {333.6f, 283.2f}},
    {"RabbitCoat", &Rabbit_DecorateScene::scene, category(3), 70004, {379.2f, 275.2f}},
    {"RabbitHeadwear", &Rabbit_DecorateScene::scene, category(4), 70005, {417.6f, 243.2f}},
    {"RabbitAccessories", &Rabbit_DecorateScene::scene, category(5), 70006, {432, 201.6f}},
    {"RabbitDone", &Rabbit_DecorateScene::scene, done(), 0, {398.4f, 89.6f}},
};

class ButtonPositions : public ::testing::TestWithParam<ButtonPin> {
protected:
    testsupport::EngineHarness harness;
};

TEST_P(ButtonPositions, StandWhereTheDesignPutsThem)
{
    const ButtonPin& c = GetParam();
    engine::Scene* scene = c.scene();
    ASSERT_NE(scene, nullptr);
    DressUpScene* main = nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* hit = dynamic_cast<DressUpScene*>(child.get())) main = hit;
    ASSERT_NE(main, nullptr);

    engine::MenuItemImage* button = c.find(main);
    ASSERT_NE(button, nullptr);
    if (c.tag) {
        EXPECT_EQ(button->getTag(), c.tag);
    }
    // Menus stand at (0, 0): the item's position is its place in the layer.
    ASSERT_NE(button->getParent(), nullptr);
    EXPECT_EQ(button->getParent()->getPosition(), engine::Vec2(0, 0));
    EXPECT_NEAR(button->getPosition().x, c.centre.x, 0.01);
    EXPECT_NEAR(button->getPosition().y, c.centre.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(DressUpScenes, ButtonPositions, ::testing::ValuesIn(kPins),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
