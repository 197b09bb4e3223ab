/*
 * Checks how NodeLocator follows a list of tags down a node tree, and how SceneDump converts a
 * node's box to window pixels. The fixture builds the same small tree for each locator test, with
 * tags repeated on purpose so that visibility, depth and drawing order decide which node is found.
 */
#include "runner/NodeLocator.h"
#include "runner/SceneDump.h"

#include "engine/scene/Node.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

using runner::NodeLocator;

namespace {

// A tree:            root
//            a(1, hidden)   b(1)         c(3)
//              d(2)        e(2)  f(4)
class NodeLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.reset(engine::Node::create());
        a = add(root.get(), 1, 0);
        b = add(root.get(), 1, 1);
        c = add(root.get(), 3, 2);
        d = add(a, 2, 0);
        e = add(b, 2, 0);
        f = add(b, 4, 1);
        // The hidden branch comes first and holds tags 1 and 2, so a search that ignored
        // visibility would return a or d.
        a->setVisible(false);
    }
    // Runs while `root` still holds the tree, since members are destroyed after TearDown.
    void TearDown() override { engine::AutoreleasePool::drain(); }

    // Takes the tag before z, while addChild takes z before the tag.
    static engine::Node* add(engine::Node* parent, int tag, int z)
    {
        engine::Node* node = engine::Node::create();
        parent->addChild(node, z, tag);
        return node;
    }

    engine::Ref<engine::Node> root;
    // Plain pointers into the tree under `root`, which must outlive their use.
    engine::Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr, *f = nullptr;
};

} // namespace

TEST_F(NodeLocatorTest, FindsTheFirstVisibleNodeInDrawingOrder)
{
    int missing = 0;
    EXPECT_EQ(NodeLocator::find(root.get(), {1}, missing), b);
    // d has tag 2 but its parent is hidden.
    EXPECT_EQ(NodeLocator::find(root.get(), {2}, missing), e);
    // Each tag is sought below the node found for the one before: 1 gives b, then 4 gives f.
    EXPECT_EQ(NodeLocator::find(root.get(), {1, 4}, missing), f);
    EXPECT_EQ(NodeLocator::find(root.get(), {3}, missing), c);
}

TEST_F(NodeLocatorTest, NamesTheTagThatWasNotFound)
{
    int missing = 0;
    EXPECT_EQ(NodeLocator::find(root.get(), {9}, missing), nullptr);
    EXPECT_EQ(missing, 9);
    // Tag 3 is found at c, which has no children. Tag 2 is reported missing although e carries it
    // elsewhere.
    EXPECT_EQ(NodeLocator::find(root.get(), {3, 2}, missing), nullptr);
    EXPECT_EQ(missing, 2);
    // With a hidden from the start, this hides the last node with tag 1.
    b->setVisible(false);
    EXPECT_EQ(NodeLocator::find(root.get(), {1}, missing), nullptr);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(NodeLocator::find(nullptr, {1}, missing), nullptr);
}

TEST_F(NodeLocatorTest, DrawingOrderFollowsZNotArrival)
{
    // A later node with a lower z comes first.
    engine::Node* early = add(root.get(), 7, 5);
    // Added second, but z -1 puts it before z 5.
    engine::Node* late = add(root.get(), 7, -1);
    int missing = 0;
    EXPECT_EQ(NodeLocator::find(root.get(), {7}, missing), late);
    // Now 9 against 5, so the order must follow a later change of z too.
    root->reorderChild(late, 9);
    EXPECT_EQ(NodeLocator::find(root.get(), {7}, missing), early);
}

// Node positions count up from the bottom, window pixels down from the top. In the first case the
// left edge is 200 - 50 = 150, the box's top is at 300 + 25 = 325, and 640 - 325 = 315. In the
// last, scale 2 doubles the size while the top-left anchor stays in the corner.
TEST(SceneDumpRect, ContentBoxGoesToWindowPixelsFromTheTop)
{
    struct Case {
        float x, y, anchorX, anchorY, width, height, scale;
        runner::WindowRect expected;
    } cases[] = {
        // A 100 x 50 box with its centre at (200, 300) of a 640-high window.
        {200, 300, 0.5f, 0.5f, 100, 50, 1, {150, 315, 100, 50}},
        {0, 0, 0, 0, 10, 10, 1, {0, 630, 10, 10}},
        {0, 640, 0, 1, 10, 10, 2, {0, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        engine::Ref<engine::Node> node(engine::Node::create());
        node->setAnchorPoint({c.anchorX, c.anchorY});
        node->setContentSize({c.width, c.height});
        node->setPosition(c.x, c.y);
        node->setScale(c.scale);
        runner::WindowRect rect = runner::SceneDump::windowRect(*node, 640);
        EXPECT_FLOAT_EQ(rect.left, c.expected.left);
        EXPECT_FLOAT_EQ(rect.top, c.expected.top);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
    // This test has no fixture, so it drains the pool itself.
    engine::AutoreleasePool::drain();
}
