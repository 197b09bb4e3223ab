// Finds the node a script taps by its tags.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace runner {

// Looks nodes up by tag the way a person sees them: only visible nodes
// (the node and all its ancestors visible), depth first in drawing order.
class NodeLocator {
public:
    // The first visible node below `root` with tags[0]; then, inside it, the
    // first with tags[1]; and so on. Null when some step finds none, with
    // `missing` naming the tag that was not found.
    static engine::Node* find(engine::Node* root, const std::vector<int>& tags, int& missing);

private:
    static engine::Node* findBelow(engine::Node* node, int tag);
};

} // namespace runner
