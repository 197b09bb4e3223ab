// The node tree: drawing order, tags, cascading opacity, the stage life
// cycle and clean-up, and reference counting through the tree.
#include "TestNodes.h"

#include "engine/scene/Action.h"
#include "engine/core/Array.h"
#include "engine/services/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Events;
using enginetest::ProbeNode;

namespace {

// Checks the node tree mainly by letting probe nodes write their life-cycle calls and draws into
// one shared list, then comparing that list with the order expected. Drawing tests call visit() on
// a root directly and need no stage. Tests of entering, leaving, actions and scheduled calls first
// run a scene, then add nodes to it and move time on with harness.step(), at 60 frames to the
// second. Nodes come from create() without an owner, so a test that takes one out of the tree and
// uses it again holds it in a Ref.
class NodeTree : public ::testing::Test {
protected:
    Events events; // outlives the harness, which ends the scene that records here
    testsupport::EngineHarness harness{480, 320, false};
};

std::vector<std::string> drawsOnly(const Events& events)
{
    std::vector<std::string> draws;
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    // The 5 characters cut off are the prefix: "draw f" gives "f".
    for (const auto& e : events)
        if (e.rfind("draw ", 0) == 0) draws.push_back(e.substr(5));
    return draws;
}

} // namespace

TEST_F(NodeTree, DrawsByZThenArrivalWithNegativeZBehindTheParent)
{
    ProbeNode* parent = ProbeNode::create("parent", &events);
    struct Child {
        const char* name;
        int z;
    };
    // By z this is f at -5, b and e at -1, a and c at 0, d at 1. The parent draws itself between
    // the negative ones and the rest, and equals keep the order in which they were added.
    const Child children[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}, {"f", -5}};
    for (const Child& c : children) parent->addChild(ProbeNode::create(c.name, &events), c.z);

    parent->visit(DrawContext{});
    EXPECT_EQ((std::vector<std::string>{"f", "b", "e", "parent", "a", "c", "d"}), drawsOnly(events));
}

TEST_F(NodeTree, ReorderedChildGoesAfterItsNewEquals)
{
    ProbeNode* parent = ProbeNode::create("parent", &events);
    Node* a = ProbeNode::create("a", &events);
    parent->addChild(a, 1);
    parent->addChild(ProbeNode::create("b", &events), 2);
    parent->addChild(ProbeNode::create("c", &events), 2);
    // The node now shares z 2 with b and c but counts as the latest arrival. Going by the order of
    // addChild it would be drawn before them.
    parent->reorderChild(a, 2);
    parent->visit(DrawContext{});
    EXPECT_EQ((std::vector<std::string>{"parent", "b", "c", "a"}), drawsOnly(events));
}

TEST_F(NodeTree, InvisibleSubtreeIsNotDrawn)
{
    ProbeNode* parent = ProbeNode::create("parent", &events);
    ProbeNode* hidden = ProbeNode::create("hidden", &events);
    hidden->addChild(ProbeNode::create("under", &events));
    parent->addChild(hidden);
    hidden->setVisible(false);
    parent->visit(DrawContext{});
    EXPECT_EQ(std::vector<std::string>{"parent"}, drawsOnly(events));
    // The child asked here was not hidden itself; the answer has to take its hidden parent into
    // account.
    EXPECT_FALSE(hidden->getChildren()[0]->isVisibleOnStage());
}

TEST_F(NodeTree, ChildByTagFindsTheFirstInDrawingOrder)
{
    Node* parent = Node::create();
    Node* late = Node::create();
    Node* early = Node::create();
    Node* other = Node::create();
    parent->addChild(late, 3, 7);
    // Added second but with the lower z, so this one is found first for tag 7 although `late`
    // arrived earlier.
    parent->addChild(early, -2, 7);
    parent->addChild(other, 0, 8);
    EXPECT_EQ(early, parent->getChildByTag(7));
    EXPECT_EQ(other, parent->getChildByTag(8));
    EXPECT_EQ(nullptr, parent->getChildByTag(9));
    // The value that stands for "no tag" is not a tag to search by, so asking for it finds
    // nothing.
    EXPECT_EQ(nullptr, parent->getChildByTag(Node::kNoTag));

    Node* tagged = Node::create();
    tagged->setTag(42);
    parent->addChild(tagged); // keeps its own tag
    EXPECT_EQ(tagged, parent->getChildByTag(42));
    // Takes out the first match only, which is `early`, so the same tag leads to `late`
    // afterwards.
    parent->removeChildByTag(7);
    EXPECT_EQ(late, parent->getChildByTag(7));
}

TEST_F(NodeTree, OpacityCascadesToTheSubtree)
{
    struct Case {
        std::uint8_t parent, child, grandchild;
    };
    const Case cases[] = {{255, 255, 255}, {0, 255, 255}, {128, 255, 255}, {128, 128, 255}, {51, 255, 128}};
    for (const Case& c : cases) {
        events.clear();
        ProbeNode* parent = ProbeNode::create("p", &events);
        ProbeNode* child = ProbeNode::create("c", &events);
        ProbeNode* grandchild = ProbeNode::create("g", &events);
        parent->addChild(child);
        child->addChild(grandchild);
        parent->setOpacity(c.parent);
        child->setOpacity(c.child);
        grandchild->setOpacity(c.grandchild);
        parent->visit(DrawContext{nullptr, {}, 1.0f});
        // The three values multiply as fractions: 51, 255 and 128 give 0.2 * 1 * 0.502, about 0.1.
        const float expected = c.parent / 255.0f * c.child / 255.0f * c.grandchild / 255.0f;
        EXPECT_NEAR(expected, grandchild->lastOpacity, 1e-4) << int(c.parent) << " " << int(c.child);
        // The displayed value is a whole number, so it may be half a step off: 25.6 is shown as
        // 26. Cutting the fraction off would give 25 and fail.
        EXPECT_NEAR(expected * 255, grandchild->getDisplayedOpacity(), 0.51);
        EXPECT_EQ(c.grandchild, grandchild->getOpacity()); // its own value is untouched
    }
}

TEST_F(NodeTree, EnterTopDownLeaveChildrenFirstWithCleanup)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);

    ProbeNode* a = ProbeNode::create("a", &events);
    ProbeNode* b = ProbeNode::create("b", &events);
    ProbeNode* c = ProbeNode::create("c", &events);
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(events.empty()) << "nothing enters off the stage";

    // The subtree was put together off the stage, so adding its root brings in all three nodes at
    // once.
    scene->addChild(a);
    EXPECT_EQ((Events{"enter a", "enter b", "enter c"}), events);
    // Each node's onEnter met its parent already on the stage.
    for (ProbeNode* node : {a, b, c}) EXPECT_TRUE(node->parentRunningAtEnter);
    EXPECT_TRUE(c->isRunning());

    events.clear();
    // Two separate passes: the whole subtree leaves from the deepest node up, and only then is it
    // cleaned up from the top down.
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ((Events{"exit c", "exit b", "exit a", "cleanup a", "cleanup b", "cleanup c"}), events);
    // Each child's onExit met its parent still on the stage: children leave first.
    EXPECT_TRUE(b->parentRunningAtExit);
    EXPECT_TRUE(c->parentRunningAtExit);
    for (ProbeNode* node : {a, b, c}) EXPECT_FALSE(node->isRunning());
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsActions)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    // Removal takes away the parent's reference. This one keeps the node, and through it its
    // child, alive to be added again.
    Ref<ProbeNode> a(ProbeNode::create("a", &events));
    ProbeNode* b = ProbeNode::create("b", &events);
    a->addChild(b);
    scene->addChild(a.get());
    b->runAction(MoveBy::create(1, {60, 0}));

    events.clear();
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ((Events{"exit b", "exit a"}), events);
    EXPECT_EQ(1u, b->getNumberOfRunningActions());
    // Half a second passes, in which the action would have moved the node by 30 had it been
    // running.
    harness.step(30);
    EXPECT_FLOAT_EQ(0, b->getPosition().x) << "off the stage, actions wait";

    scene->addChild(a.get());
    // Back on the stage the action goes on from its start: half of its one second gives half of
    // the 60.
    harness.step(30);
    EXPECT_NEAR(30, b->getPosition().x, 1e-3);

    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(0u, b->getNumberOfRunningActions());
}

TEST_F(NodeTree, CleanupStopsScheduledCallsOfDescendants)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Ref<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent.get());
    int calls = 0;
    // With no interval given, the call comes once a frame, so three steps make three calls.
    child->schedule([&](float) { ++calls; });
    harness.step(3);
    EXPECT_EQ(3, calls);
    parent->removeFromParentAndCleanup(true);
    // Putting the node back on the stage shows that the call is really gone and was not just
    // waiting, as actions do after a removal without cleanup.
    scene->addChild(parent.get());
    harness.step(3);
    EXPECT_EQ(3, calls);
}

TEST_F(NodeTree, ScheduledCallRunsAtItsInterval)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0.25f);
    // 0.25 seconds are 15 frames, so 14 are one short. The 30 frames further down bring the total
    // to 45, or 0.75 seconds, and three calls.
    harness.step(14);
    EXPECT_EQ(0, calls);
    harness.step(1);
    EXPECT_EQ(1, calls);
    harness.step(30);
    EXPECT_EQ(3, calls);
}

TEST_F(NodeTree, ParentKeepsChildrenAliveAndTheArrayRetains)
{
    WeakRef<Node> weakChild;
    {
        Ref<Node> parent(Node::create());
        Node* child = Node::create();
        weakChild = WeakRef<Node>(child);
        parent->addChild(child);
        // Drops the references still held by the pool, so that the count read below shows real
        // owners only: the parent, and later the array.
        AutoreleasePool::drain();
        ASSERT_TRUE(weakChild) << "the parent holds it";
        EXPECT_EQ(1, child->referenceCount());

        Ref<Array<Node>> array(Array<Node>::create());
        array->addObject(child);
        EXPECT_EQ(2, child->referenceCount());
        parent->removeChild(child);
        AutoreleasePool::drain();
        ASSERT_TRUE(weakChild) << "the array holds it";
        EXPECT_EQ(nullptr, child->getParent());
    }
    // Leaving the block let go of the array and the parent. Draining once more clears what the
    // pool may still hold, so nothing should keep the child.
    AutoreleasePool::drain();
    EXPECT_FALSE(weakChild);
}

TEST_F(NodeTree, ChildRemovingItsParentDuringTheWalkIsSafe)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* holder = Node::create();
    scene->addChild(holder);
    WeakRef<Node> weakHolder(holder);
    Node* first = Node::create();
    Node* second = Node::create();
    holder->addChild(first);
    holder->addChild(second);
    int secondCalls = 0;
    // Runs while the frame is still going through the nodes, and takes away the parent of the very
    // node whose action is running.
    first->runAction(CallFunc::create([holder](Node*) { holder->removeFromParentAndCleanup(true); }));
    second->schedule([&](float) { ++secondCalls; });
    harness.step(2);
    EXPECT_EQ(0u, scene->getChildrenCount());
    EXPECT_FALSE(weakHolder) << "freed once the frame is over";
    // Whether the second child gets its call before the removal depends on the order within the
    // first frame, so none and one are both right, but the second frame must add nothing.
    EXPECT_LE(secondCalls, 1);
}

// A child that would make the tree a cycle, or give a node two parents, is
// refused with one log line and leaves both trees as they were; drawing the
// root afterwards ends.
TEST_F(NodeTree, AddChildRefusesItselfAnAncestorAndANodeWithAParent)
{
    std::vector<std::string> lines;
    const int observer = addLogObserver([&lines](const std::string& line) { lines.push_back(line); });
    ProbeNode* root = ProbeNode::create("root", &events);
    ProbeNode* middle = ProbeNode::create("middle", &events);
    ProbeNode* leaf = ProbeNode::create("leaf", &events);
    root->addChild(middle);
    middle->addChild(leaf);
    Node* other = Node::create();
    struct Case {
        Node* parent;
        Node* child;
    };
    // In turn: the node itself, its grandparent, its parent, another parent from one level higher,
    // and a node that makes no cycle but already has a parent.
    const Case cases[] = {{leaf, leaf}, {leaf, root}, {leaf, middle}, {middle, root}, {other, middle}};
    for (const Case& c : cases) {
        lines.clear();
        c.parent->addChild(c.child);
        EXPECT_EQ(1u, lines.size()) << c.parent->kindName();
    }
    // The observer writes to a local list, so it has to be taken off before the test ends.
    removeLogObserver(observer);
    EXPECT_EQ(nullptr, root->getParent());
    EXPECT_EQ(root, middle->getParent());
    EXPECT_EQ(middle, leaf->getParent());
    EXPECT_TRUE(leaf->getChildren().empty());
    EXPECT_TRUE(other->getChildren().empty());
    // With a cycle left in the tree this walk would not end. Each name coming once also shows that
    // no node hangs in two places.
    root->visit(DrawContext{});
    EXPECT_EQ((std::vector<std::string>{"root", "middle", "leaf"}), drawsOnly(events));
}
