// Transform maths: affine transforms, node transforms, layer fitting and
// conversion between window and node coordinates.
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using namespace engine;

namespace {

// Compares each coordinate on its own and names the one that is off. The tolerance absorbs float
// rounding, mainly from sines and cosines.
void expectNear(Vec2 expected, Vec2 actual, float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << "x";
    EXPECT_NEAR(expected.y, actual.y, tolerance) << "y";
}

} // namespace

TEST(AffineTransform, ConcatAppliesTheRightHandSideFirst)
{
    const auto scale = AffineTransform::scaling(2, 3);
    const auto move = AffineTransform::translation(10, 20);
    // In a.concat(b) the point passes through b first. Scaling first gives (2, 3), then the move
    // gives (12, 23); moving first gives (11, 21), then scaling gives (22, 63).
    expectNear({12, 23}, move.concat(scale).apply(Vec2(1, 1)));
    expectNear({22, 63}, scale.concat(move).apply(Vec2(1, 1)));
}

TEST(AffineTransform, RotationTurnsClockwise)
{
    // With y pointing up, a quarter turn clockwise takes the point on the right to the bottom, and
    // the top one to the right.
    expectNear({0, -1}, AffineTransform::rotation(90).apply(Vec2(1, 0)));
    expectNear({1, 0}, AffineTransform::rotation(90).apply(Vec2(0, 1)));
}

TEST(AffineTransform, InverseUndoesAMixedTransform)
{
    // Points are scaled, then turned, then moved. The uneven scale makes the order matter, so an
    // inverse that undoes the steps in the wrong order would fail.
    const auto t = AffineTransform::translation(5, -7)
                       .concat(AffineTransform::rotation(33))
                       .concat(AffineTransform::scaling(1.5f, 0.25f));
    // Applies t first and its inverse second, so every point should come back to itself.
    const auto round = t.inverted().concat(t);
    for (Vec2 p : {Vec2(0, 0), Vec2(3, 4), Vec2(-100, 250)}) expectNear(p, round.apply(p));
}

// Anchor, scale and position are set on the layer; child is a position inside that layer.
struct LayerFitCase {
    Vec2 anchor;
    float scale;
    Vec2 position;
    Vec2 child;
    Vec2 expected; // where the child shows in the window
};

// Failures name the case, not its bytes.
void PrintTo(const LayerFitCase& c, std::ostream* os) { *os << "anchor (" << c.anchor.x << ", " << c.anchor.y << "), scale " << c.scale << ", child (" << c.child.x << ", " << c.child.y << ")"; }

class LayerFit : public ::testing::TestWithParam<LayerFitCase> {
protected:
    // The layer is given no size of its own in the test; the expected values rest on it filling
    // this 480 by 320 window.
    testsupport::EngineHarness harness{480, 320, false};
};

TEST_P(LayerFit, ChildShowsWhereTheFitPutsIt)
{
    const LayerFitCase& c = GetParam();
    Layer* layer = Layer::create();
    layer->setAnchorPoint(c.anchor);
    layer->setScale(c.scale);
    layer->setPosition(c.position);
    Node* child = Node::create();
    child->setPosition(c.child);
    layer->addChild(child);
    expectNear(c.expected, child->convertToWorldSpace({0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerFit, ::testing::Values(
    // anchor (0, 0): position + (x s, y s)
    LayerFitCase{{0, 0}, 1, {0, 0}, {10, 20}, {10, 20}},
    LayerFitCase{{0, 0}, 2, {0, 0}, {10, 20}, {20, 40}},
    LayerFitCase{{0, 0}, 1.5f, {100, 50}, {10, 20}, {115, 80}},
    LayerFitCase{{0, 0}, 0.5f, {-40, 30}, {480, 320}, {200, 190}},
    // the default anchor: the position names the bottom-left corner, scale turns about the centre
    LayerFitCase{{0.5f, 0.5f}, 1, {30, 40}, {0, 0}, {30, 40}},
    LayerFitCase{{0.5f, 0.5f}, 2, {0, 0}, {240, 160}, {240, 160}},
    LayerFitCase{{0.5f, 0.5f}, 2, {0, 0}, {0, 0}, {-240, -160}},
    LayerFitCase{{1, 0}, 0.5f, {0, 0}, {0, 0}, {240, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Nodes made here are autoreleased: the harness drains the pool at the end.
class NodeTransform : public ::testing::Test {
protected:
    testsupport::EngineHarness harness{480, 320, false};
};

TEST_F(NodeTransform, RotatedScaledNodeCorners)
{
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    node->setScale(2);
    node->setRotation(90);
    struct Corner {
        Vec2 local, world;
    };
    // Each corner is taken relative to the anchor point (50, 25), doubled, turned clockwise and
    // moved to the position. For (100, 50): (50, 25), (100, 50), (50, -100), then (250, 0).
    const Corner corners[] = {
        {{0, 0}, {150, 200}}, {{100, 0}, {150, 0}}, {{100, 50}, {250, 0}}, {{0, 50}, {250, 200}},
        {{50, 25}, {200, 100}}, // the anchor stays at the position
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << c.local.x << "," << c.local.y);
        expectNear(c.world, node->convertToWorldSpace(c.local));
    }
    // The doubled size is 200 by 100, and the quarter turn swaps it to 100 by 200. The box starts
    // at the lowest corner values, not at the node's own origin.
    const Rect box = node->boundingBox();
    EXPECT_NEAR(150, box.minX(), 1e-3);
    EXPECT_NEAR(0, box.minY(), 1e-3);
    EXPECT_NEAR(100, box.size.width, 1e-3);
    EXPECT_NEAR(200, box.size.height, 1e-3);
}

TEST_F(NodeTransform, ScaleXAndYAreSeparate)
{
    Node* node = Node::create();
    node->setContentSize({10, 10});
    node->setScaleX(3);
    node->setScaleY(-1);
    node->setPosition(5, 5);
    // The anchor is left at the corner, so x is 5 + 10 * 3 and y is 5 - 10; a negative scale
    // mirrors the node.
    expectNear({35, -5}, node->convertToWorldSpace({10, 10}));
}

TEST_F(NodeTransform, CachedTransformFollowsEveryChange)
{
    Node* node = Node::create();
    node->setContentSize({10, 10});
    // The transform is read after every setter so that a cached one exists each time; a setter
    // that failed to renew it would return the previous result.
    expectNear({0, 0}, node->nodeToParentTransform().apply(Vec2(0, 0)));
    node->setPosition(7, 8);
    expectNear({7, 8}, node->nodeToParentTransform().apply(Vec2(0, 0)));
    node->setAnchorPoint({1, 1});
    // The anchor is now the far corner, so the origin lies one full size back: 7 - 10 and 8 - 10.
    // Doubling makes that 20 back, and the half turn puts it 20 ahead.
    expectNear({-3, -2}, node->nodeToParentTransform().apply(Vec2(0, 0)));
    node->setScale(2);
    expectNear({-13, -12}, node->nodeToParentTransform().apply(Vec2(0, 0)));
    node->setRotation(180);
    expectNear({27, 28}, node->nodeToParentTransform().apply(Vec2(0, 0)));
    node->setContentSize({0, 0});
    // Without a size the anchor offset is zero, so scale and rotation no longer shift the origin
    // from the position.
    expectNear({7, 8}, node->nodeToParentTransform().apply(Vec2(0, 0)));
}

TEST_F(NodeTransform, ConvertToNodeSpaceRoundTrip)
{
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0, 0});
    layer->setScale(1.25f);
    layer->setPosition(-20, 10);
    Node* body = Node::create();
    body->setContentSize({80, 120});
    body->setAnchorPoint({0.5f, 0.5f});
    body->setPosition(200, 150);
    body->setRotation(30);
    // Uneven scale under a turned child skews the combined transform, so the inverse cannot be had
    // by just negating angles and dividing scales.
    body->setScaleX(0.75f);
    body->setScaleY(1.5f);
    Node* part = Node::create();
    part->setPosition(10, 60);
    part->setRotation(-75);
    layer->addChild(body);
    body->addChild(part);
    for (Vec2 window : {Vec2(0, 0), Vec2(240, 160), Vec2(479, 319), Vec2(-50, 400)}) {
        SCOPED_TRACE(testing::Message() << window.x << "," << window.y);
        // The tolerance is wider here because rounding builds up through three nested transforms
        // and their inverse. The last point lies outside the window, where conversion must work
        // too.
        expectNear(window, part->convertToWorldSpace(part->convertToNodeSpace(window)), 1e-2f);
        expectNear(window, body->convertToWorldSpace(body->convertToNodeSpace(window)), 1e-2f);
    }
    // The body's centre is its anchor: it lands at the layer's mapping of (200, 150).
    expectNear({-20 + 200 * 1.25f, 10 + 150 * 1.25f}, body->convertToWorldSpace({40, 60}));
    // The same mapping backwards: -20 + 250 = 230 and 10 + 187.5 = 197.5.
    expectNear({40, 60}, body->convertToNodeSpace({230, 197.5f}));
}
