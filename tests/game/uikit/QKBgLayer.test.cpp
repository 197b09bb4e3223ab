// The background layer: a centred picture scaled to cover the window.
#include "uikit/QKBgLayer.h"

#include "support/EngineHarness.h"
#include "UikitTestSupport.h"

#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Checks that the background sprite is centred and scaled to cover the window, then that replacing
// the picture keeps that layout. Each CoverCase gives a window size and the one scale expected on
// both axes; the harness is opened at that size before the layer is made, because the layer fits
// itself to the window. The later tests compare textures with the shared TextureCache by pointer,
// and try a layer that never had a picture.
struct CoverCase {
    int width, height;
    float fill;
};

// Makes gtest name the window size in a failure instead of dumping bytes.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class QKBgLayerCover : public testing::TestWithParam<CoverCase> {};

TEST_P(QKBgLayerCover, PictureCentredAndCoveringTheWindow)
{
    const CoverCase& c = GetParam();
    testsupport::EngineHarness harness(c.width, c.height, false);
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);

    // A 480 x 320 picture, as every background is.
    QKBgLayer* layer = QKBgLayer::layerWithTexture(uikittest::solidTexture(480, 320, 10, 20, 30));
    ASSERT_NE(layer, nullptr);
    engine::Sprite* sprite = layer->getBackgroundSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), layer);
    EXPECT_NEAR(sprite->getScaleX(), c.fill, 0.001f);
    EXPECT_NEAR(sprite->getScaleY(), c.fill, 0.001f);
    // Exact comparison is fine here: half of a whole number of this size has no rounding in a
    // float.
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(w / 2, h / 2));

    // The layer itself is not moved or scaled.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(layer->getScale(), 1.0f);

    const engine::Rect shown = sprite->boundingBox();
    // The picture may stick out but must leave no gap. At 1280 x 720 it is about 853 high, so it
    // runs from about -67 to 787 vertically; horizontally it fits exactly, which is why rounding
    // gets 0.01 of slack.
    EXPECT_LE(shown.minX(), 0.01f);
    EXPECT_LE(shown.minY(), 0.01f);
    EXPECT_GE(shown.maxX(), w - 0.01f);
    EXPECT_GE(shown.maxY(), h - 0.01f);
}

// The larger of the two ratios wins. For 1024 x 768 they are 1024 / 480 = 2.13 and 768 / 320 =
// 2.4, so 2.4 covers both ways; for 1280 x 720 the width decides with 2.67 against 2.25.
INSTANTIATE_TEST_SUITE_P(Windows, QKBgLayerCover,
                         testing::Values(CoverCase{480, 320, 1}, CoverCase{1280, 720, 1280.0f / 480},
                                         CoverCase{1024, 768, 2.4f}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(QKBgLayer, LayerWithFileShowsThatPicture)
{
    testsupport::EngineHarness harness(480, 320, false);
    QKBgLayer* layer = QKBgLayer::layerWithFile("sy_sybg.png");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getBackgroundTexture(), engine::TextureCache::shared()->textureForKey("sy_sybg.png"));
    EXPECT_EQ(layer->getBackgroundSprite()->pictureFile(), "sy_sybg.png");
}

TEST(QKBgLayer, SetBackgroundSwapsThePictureAndKeepsPlaceAndScale)
{
    testsupport::EngineHarness harness(1280, 720, false);
    QKBgLayer* layer = QKBgLayer::layerWithFile("sy_kjbg.png");
    ASSERT_NE(layer, nullptr);
    engine::Sprite* sprite = layer->getBackgroundSprite();
    // Place and scale are copied before the swap, since the same sprite is expected to carry the
    // new picture.
    const engine::Vec2 position = sprite->getPosition();
    const float scale = sprite->getScale();

    layer->setBackground("sy_sybg.png");
    EXPECT_EQ(layer->getBackgroundSprite(), sprite);
    EXPECT_EQ(sprite->pictureFile(), "sy_sybg.png");
    EXPECT_EQ(layer->getBackgroundTexture(), engine::TextureCache::shared()->textureForKey("sy_sybg.png"));
    EXPECT_EQ(sprite->getPosition(), position);
    EXPECT_EQ(sprite->getScale(), scale);
    // Still one child: the new picture does not come as a second sprite on top of the old one.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST(QKBgLayer, SetBackgroundWithoutSpriteDoesNothing)
{
    testsupport::EngineHarness harness(480, 320, false);
    // Set up as a plain layer: no picture was ever given.
    engine::Ref<QKBgLayer> layer(engine::createAutoreleased<QKBgLayer>());
    ASSERT_TRUE(layer);
    // Both overloads, by file name and by texture, must leave the layer empty rather than create a
    // sprite.
    layer->setBackground("sy_sybg.png");
    layer->setBackground(uikittest::solidTexture(4, 4, 1, 2, 3));
    EXPECT_EQ(layer->getBackgroundTexture(), nullptr);
    EXPECT_EQ(layer->getBackgroundSprite(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

} // namespace
