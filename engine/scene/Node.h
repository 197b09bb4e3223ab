// The scene-graph node: transform, look, children, life cycle, actions.
//
// Coordinates are points with the origin at the bottom left, y up. A node's
// position is where its anchor point sits in the parent; scale and rotation
// turn about the anchor. With ignoreAnchorPointForPosition (layers, scenes,
// menus) the position names the node's bottom-left corner instead, while
// scale and rotation still turn about the anchor.
//
// Children are drawn by z-order, equal z in the order they were added; a
// negative z draws behind the parent's own picture.
//
// Life cycle: a node added under a running scene enters the stage at once
// (onEnter, parent before children); a removed subtree leaves it (onExit,
// children first). Clean-up stops every action and scheduled call of the
// node and all its descendants.
//
// Never change the tree from another thread; call-backs that remove nodes
// while the tree is being walked are safe: walks hold references.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class RenderDevice;

// What a node needs to draw itself: the device, its node-to-window transform
// (points, y up) and its displayed opacity (0..1, own times ancestors').
struct DrawContext {
    RenderDevice* device = nullptr;
    AffineTransform transform;
    float opacity = 1.0f;
};

class Node : public Object {
public:
    // The value of a tag no caller has set. No game tag uses it.
    static constexpr int kNoTag = -1;

    static Node* create();
    // Out of line: the members' clean-up needs the complete Action type.
    Node();
    ~Node() override;
    virtual bool init();

    // Engine kind of the node, for dumps ("Node", "Sprite", "Layer", ...).
    virtual const char* kindName() const { return "Node"; }

    // --- Transform ---------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    // Anchor as a fraction of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const;
    void setContentSize(Size size);
    Size getContentSize() const { return m_contentSize; }
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (callers that set one scale read it here).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    // Computed lazily, cached until position, anchor, size, scale or rotation change.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // To the coordinates of the root of the tree (the scene: window points).
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content box (0, 0, w, h) in the parent's coordinates (bounding box).
    Rect boundingBox() const;

    // --- Look --------------------------------------------------------------
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleOnStage() const;
    // 0..255. Opacity cascades: a node is drawn with its own opacity times its ancestors'.
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times every ancestor's, 0..255.
    std::uint8_t getDisplayedOpacity() const;

    // --- Identity and tree -------------------------------------------------
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    int getZOrder() const { return m_zOrder; }

    // Adds and retains `child`. z defaults to 0; tag to kNoTag (or the
    // child's own tag when none is given). A null child is ignored; the node
    // itself, a child that already has a parent, or one of the node's
    // ancestors (a cycle) is refused with one log line, and nothing changes.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // First child with `tag` in drawing order, or null.
    Node* getChildByTag(int tag) const;
    // Children in drawing order (sorted by z, then arrival).
    const std::vector<Ref<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    void reorderChild(Node* child, int zOrder);

    // Removal. With `cleanup` the removed subtree stops all its actions and
    // scheduled calls. A node removed from inside its own call-back stays
    // alive until that call-back returns (the caller holds a reference).
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // --- Life cycle --------------------------------------------------------
    // Entering the stage: this node first, then its children.
    virtual void onEnter();
    // After the transition that brought the scene in has finished.
    virtual void onEnterTransitionDidFinish();
    // Leaving the stage: children first, then this node.
    virtual void onExit();
    // Stops every action and scheduled call of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- Actions and scheduled calls ----------------------------------------
    // Retains and runs `action` on this node; returns it. An action run on a
    // node that is not on the stage waits and starts when the node enters it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const { return m_actions.size(); }
    // Calls `call` every `interval` seconds of game time (0: every frame)
    // while the node is on the stage, until unscheduled or cleaned up.
    void schedule(std::function<void(float)> call, float interval = 0);
    void unscheduleAll();

    // Advances this node's actions and scheduled calls by dt (director only).
    void advanceActions(float dt);
    // Advances every node on the stage that has actions or scheduled calls
    // (director only). Nodes that start ticking during the call wait for the next.
    static void advanceRunningNodes(float dt);
    // True when some node on the stage has actions or scheduled calls.
    static bool anyRunningNodes();
    // Seconds of game time before an action or scheduled call of a node on
    // the stage may change something (0: at the next frame; infinity: none
    // runs).
    static float timeToNextChange();

    // --- Layout for the window ----------------------------------------------
    // Places the node for a window of `window` points. A node's rule runs
    // again each time the window changes size, so a node placed by one
    // (fitted to a corner, centred, covering the window) keeps that place;
    // without one a node keeps its position and scale.
    using LayoutRule = std::function<void(Node& node, Size window)>;
    void setLayoutRule(LayoutRule rule) { m_layoutRule = std::move(rule); }
    // Lays this subtree out again for a window of `window` points: each
    // node's own windowResized, then its rule, a parent before its children.
    void relayout(Size window);

    // --- Drawing -----------------------------------------------------------
    // Draws this node and its subtree: children with negative z, itself, the rest.
    virtual void visit(const DrawContext& parent);
    // Draws this node's own picture (nothing for a plain node).
    virtual void draw(const DrawContext& self);
    // The context this node draws with, given its parent's.
    DrawContext childContext(const DrawContext& parent) const;

protected:
    // What a node of this kind does itself when the window changes size
    // (layers and scenes take the window's size); nothing for a plain node.
    virtual void windowResized(Size /*window*/) {}
    void setTransformDirty() { m_transformDirty = true; }
    // Sorts children by (z, arrival) when needed.
    void sortChildren() const;

private:
    struct Scheduled {
        std::function<void(float)> call;
        float interval = 0;
        float elapsed = 0;
    };
    // An action run on this node; started once the node is on the stage.
    struct RunningAction {
        Ref<Action> action;
        bool started = false;
    };

    void startPendingActions();
    // Joins or leaves the list of nodes the director advances.
    void updateTicking();
    void stopTicking();
    bool hasAction(const Action* action) const;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchorForPosition = false;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    int m_tag = kNoTag;
    int m_zOrder = 0;
    unsigned m_arrival = 0;
    unsigned m_nextArrival = 0;

    Node* m_parent = nullptr;
    mutable std::vector<Ref<Node>> m_children;
    mutable bool m_childrenDirty = false;
    bool m_running = false;

    LayoutRule m_layoutRule;
    std::vector<RunningAction> m_actions;
    std::vector<Scheduled> m_scheduled;
    bool m_ticking = false;
};

} // namespace engine
