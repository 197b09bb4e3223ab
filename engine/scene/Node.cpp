// Node: the tree (children, z-order, tags) and the stage life cycle.
// The transform and drawing live in NodeTransform.cpp, actions and
// scheduled calls in NodeActions.cpp.
#include "engine/scene/Node.h"

#include "engine/scene/Action.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {

// A snapshot of the children: the walk keeps every child alive and is not
// disturbed when a call-back adds or removes children.
std::vector<Ref<Node>> snapshot(const std::vector<Ref<Node>>& children)
{
    return children;
}

} // namespace

Node* Node::create()
{
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    stopTicking();
    for (auto& child : m_children) child->m_parent = nullptr;
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child)
{
    addChild(child, 0, child ? child->m_tag : kNoTag);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : kNoTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) return;
    // One line and no change for a child that would make the tree a cycle
    // (itself, one of its ancestors) or a node with two parents.
    if (child == this) {
        log("Node: cannot add a %s to itself", child->kindName());
        return;
    }
    if (child->m_parent) {
        log("Node: cannot add a %s that already has a parent", child->kindName());
        return;
    }
    for (const Node* up = m_parent; up; up = up->m_parent) {
        if (up == child) {
            log("Node: cannot add a %s that is an ancestor of its new parent", child->kindName());
            return;
        }
    }
    Ref<Node> hold(child);
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_arrival = m_nextArrival++;
    child->m_parent = this;
    m_children.emplace_back(child);
    m_childrenDirty = true;
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildren() const
{
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Ref<Node>& l, const Ref<Node>& r) {
        if (l->m_zOrder != r->m_zOrder) return l->m_zOrder < r->m_zOrder;
        return l->m_arrival < r->m_arrival;
    });
    m_childrenDirty = false;
}

const std::vector<Ref<Node>>& Node::getChildren() const
{
    sortChildren();
    return m_children;
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : getChildren())
        if (child->m_tag == tag) return child.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder)
{
    if (!child || child->m_parent != this) return;
    child->m_zOrder = zOrder;
    // A reordered child goes after the others of its new z.
    child->m_arrival = m_nextArrival++;
    m_childrenDirty = true;
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this) return;
    Ref<Node> hold(child); // alive through onExit and cleanup
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may already have taken the child away.
    if (child->m_parent != this) return;
    child->m_parent = nullptr;
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != m_children.end()) m_children.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    for (auto& child : snapshot(m_children)) removeChild(child.get(), cleanup);
}

void Node::onEnter()
{
    m_running = true;
    startPendingActions();
    updateTicking();
    for (auto& child : snapshot(getChildren()))
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (auto& child : snapshot(getChildren()))
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    for (auto& child : snapshot(getChildren()))
        if (child->m_parent == this && child->m_running) child->onExit();
    m_running = false;
    stopTicking();
}

void Node::relayout(Size window)
{
    Ref<Node> hold(this);
    windowResized(window);
    // A copy runs: a rule may set the node's rule again.
    if (m_layoutRule) {
        const LayoutRule rule = m_layoutRule;
        rule(*this, window);
    }
    for (auto& child : snapshot(getChildren()))
        if (child->m_parent == this) child->relayout(window);
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    for (auto& child : snapshot(getChildren())) child->cleanup();
}

} // namespace engine
