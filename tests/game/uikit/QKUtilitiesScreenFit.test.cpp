// Fill and fit factors and the five corner functions on the window sizes the
// game meets: the 480 x 320 design keeps its corner on any window.
#include "uikit/QKUtilities.h"

#include "support/EngineHarness.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr engine::Size kDesign(480, 320);
constexpr float kTolerance = 0.01f;

using FitFunction = void (*)(engine::Layer*, engine::Size);

struct Corner {
    const char* name;
    FitFunction fit;
    // The design point that must land on the window point below.
    engine::Vec2 designPoint;
};

const Corner kCorners[] = {
    {"LeftTop", &QKUtilities::scaleLayerToLeftTop, {0, 320}},
    {"RightTop", &QKUtilities::scaleLayerToRightTop, {480, 320}},
    {"Leftbottom", &QKUtilities::scaleLayerToLeftbottom, {0, 0}},
    {"Rightbottom", &QKUtilities::scaleLayerToRightbottom, {480, 0}},
    {"MiddleBottom", &QKUtilities::scaleLayerToMiddleBottom, {240, 0}},
};

struct WindowCase {
    int width, height;
    float fill, fit;
    // Expected layer positions, in the order of kCorners.
    engine::Vec2 positions[5];
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

std::string windowName(const testing::TestParamInfo<WindowCase>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ScreenFit : public testing::TestWithParam<WindowCase> {};

// Corner i of kCorners fitted to the window of case c.
void expectFitted(const WindowCase& c, int i, engine::Layer* layer)
{
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    // Where each corner of the design area must land on the window.
    const engine::Vec2 windowCorners[] = {{0, h}, {w, h}, {0, 0}, {w, 0}, {w / 2, 0}};
    SCOPED_TRACE(kCorners[i].name);
    EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_NEAR(layer->getScaleX(), c.fit, kTolerance);
    EXPECT_NEAR(layer->getScaleY(), c.fit, kTolerance);
    EXPECT_NEAR(layer->getPosition().x, c.positions[i].x, kTolerance);
    EXPECT_NEAR(layer->getPosition().y, c.positions[i].y, kTolerance);

    const engine::Vec2 shown = layer->convertToWorldSpace(kCorners[i].designPoint);
    EXPECT_NEAR(shown.x, windowCorners[i].x, 0.05f);
    EXPECT_NEAR(shown.y, windowCorners[i].y, 0.05f);
}


TEST_P(ScreenFit, FactorsAndCornerPositions)
{
    const WindowCase& c = GetParam();
    testsupport::EngineHarness harness(c.width, c.height, false);
    EXPECT_NEAR(QKUtilities::calculateFillScaleTimes(kDesign), c.fill, kTolerance);
    EXPECT_NEAR(QKUtilities::calculateFitScaleTimes(kDesign), c.fit, kTolerance);

    for (int i = 0; i < 5; ++i) {
        engine::Layer* layer = engine::Layer::create();
        kCorners[i].fit(layer, kDesign);
        expectFitted(c, i, layer);
    }
}

// Fitted on a window of another shape, on the stage: once the window takes
// this case's size, every layer stands as if fitted there, and a picture
// covering the window covers the new one.
TEST_P(ScreenFit, FittedLayersFollowTheWindowWhenItChangesSize)
{
    const WindowCase& c = GetParam();
    testsupport::EngineHarness harness(700, 300, false);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layers[5];
    for (int i = 0; i < 5; ++i) {
        layers[i] = engine::Layer::create();
        kCorners[i].fit(layers[i], kDesign);
        scene->addChild(layers[i]);
    }
    engine::Node* cover = engine::Node::create();
    QKUtilities::coverWindow(cover, kDesign);
    scene->addChild(cover);
    harness.runScene(scene);

    harness.resize(c.width, c.height);
    for (int i = 0; i < 5; ++i) expectFitted(c, i, layers[i]);
    EXPECT_NEAR(cover->getScaleX(), c.fill, kTolerance);
    EXPECT_NEAR(cover->getScaleY(), c.fill, kTolerance);
    EXPECT_EQ(cover->getPosition(), engine::Vec2(c.width / 2.0f, c.height / 2.0f));
}

// Positions in the order LeftTop, RightTop, Leftbottom, Rightbottom, MiddleBottom.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFit,
                         testing::Values(
                             WindowCase{480, 320, 1, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                             WindowCase{960, 640, 2, 2, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                             WindowCase{1280, 720, 2.6667f, 2.25f,
                                        {{0, 0}, {200, 0}, {0, 0}, {200, 0}, {100, 0}}},
                             WindowCase{1024, 768, 2.4f, 2.1333f,
                                        {{0, 85.33f}, {0, 85.33f}, {0, 0}, {0, 0}, {0, 0}}}),
                         windowName);

} // namespace
