/*
 * Resolves a tag path one step at a time, each search starting below the node found before. A step
 * keeps its first match and never goes back to try another when a later tag fails.
 */
#include "runner/NodeLocator.h"

#include "engine/scene/Node.h"

namespace runner {

engine::Node* NodeLocator::findBelow(engine::Node* node, int tag)
{
    for (const auto& child : node->getChildren()) {
        // An invisible node hides its whole subtree.
        if (!child->isVisible())
            continue;
        // Tested before descending, so a match wins over equal tags deeper inside it.
        if (child->getTag() == tag)
            return child.get();
        if (engine::Node* found = findBelow(child.get(), tag))
            return found;
    }
    return nullptr;
}

engine::Node* NodeLocator::find(engine::Node* root, const std::vector<int>& tags, int& missing)
{
    engine::Node* at = root && root->isVisible() ? root : nullptr;
    for (int tag : tags) {
        engine::Node* found = at ? findBelow(at, tag) : nullptr;
        if (!found) {
            missing = tag;
            return nullptr;
        }
        at = found;
    }
    // With no tags this is the root itself, or null if it is hidden.
    return at;
}

} // namespace runner
