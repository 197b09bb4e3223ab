// Node: transform, look and drawing.
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

void Node::setPosition(Vec2 position)
{
    m_position = position;
    // The matrix is rebuilt only in nodeToParentTransform(), so a setter that feeds it must raise
    // this flag.
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchor = anchor;
    m_transformDirty = true;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
}

void Node::setContentSize(Size size)
{
    m_contentSize = size;
    // The anchor is a fraction of the size, so a new size moves the anchor in points and with it
    // the matrix.
    m_transformDirty = true;
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = scale;
    m_transformDirty = true;
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    m_transformDirty = true;
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorForPosition = ignore;
    m_transformDirty = true;
}

const AffineTransform& Node::nodeToParentTransform() const
{
    if (!m_transformDirty) return m_transform;
    const Vec2 anchor = getAnchorPointInPoints();
    // Where the anchor lands in the parent: the position itself, or (when the
    // position names the bottom-left corner) the position plus the anchor.
    Vec2 pivot = m_position;
    if (m_ignoreAnchorForPosition) pivot = pivot + anchor;
    // translate(pivot) * rotate * scale * translate(-anchor)
    AffineTransform t = AffineTransform::rotation(m_rotation)
                            .concat(AffineTransform::scaling(m_scaleX, m_scaleY));
    // Chosen so that the anchor lands on the pivot. With position (100, 50), size 40 by 20, anchor
    // (0.5, 0.5), scale 2 and no rotation, the anchor is (20, 10) in points and tx = 100 - 40 =
    // 60, ty = 50 - 20 = 30.
    t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first and the
    // root last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const
{
    // In the parent's coordinates; children that reach outside the content size do not count.
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

bool Node::isVisibleOnStage() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    float opacity = 1.0f;
    // Opacities multiply down the tree: 128 under a parent of 128 gives about 0.252, returned as
    // 64.
    for (const Node* n = this; n; n = n->m_parent) opacity *= static_cast<float>(n->m_opacity) / 255.0f;
    return static_cast<std::uint8_t>(opacity * 255.0f + 0.5f);
}

DrawContext Node::childContext(const DrawContext& parent) const
{
    DrawContext self = parent;
    self.transform = parent.transform.concat(nodeToParentTransform());
    self.opacity = parent.opacity * static_cast<float>(m_opacity) / 255.0f;
    return self;
}

void Node::visit(const DrawContext& parent)
{
    if (!m_visible) return;
    // Drawing may release this node or alter its children, so the node and a copy of the list are
    // held until the walk ends.
    Ref<Node> hold(this);
    const DrawContext self = childContext(parent);
    const std::vector<Ref<Node>> children = getChildren();
    auto it = children.begin();
    // Stops at the first child with z-order 0 or more, which relies on getChildren() being in
    // ascending z-order; the rest are drawn over this node.
    for (; it != children.end() && (*it)->m_zOrder < 0; ++it) (*it)->visit(self);
    draw(self);
    for (; it != children.end(); ++it) (*it)->visit(self);
}

void Node::draw(const DrawContext&) {}

} // namespace engine
