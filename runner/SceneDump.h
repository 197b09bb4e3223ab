// The hierarchy dump: play record, settings and the running scene as JSON.
#pragma once

#include "engine/core/Geometry.h"
#include "game/shell/GameInspector.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace runner {

class JsonWriter;

// A node's box on the window: pixels, origin top left.
struct WindowRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    float centreX() const { return left + width / 2; }
    float centreY() const { return top + height / 2; }
};

// Reads the game's state for QA and the end-to-end tests. Only reads: no
// node, record or setting is changed (the settings file is read on first use).
class SceneDump {
public:
    // The whole dump, one line: windowSize, inTransition, record, settings,
    // scene; the record and the settings are what `game` shows of them.
    static std::string dump(const game::GameInspector& game);
    // One node and its subtree.
    static void writeNode(JsonWriter& json, const engine::Node& node, float windowHeight);
    // The node's C++ class, demangled ("Cat_DecorateScene", "engine::Sprite").
    static std::string className(const engine::Node& node);
    // The node's content box taken to the window: the bounding box of the
    // transformed corners, with y turned to count down from the top.
    static WindowRect windowRect(const engine::Node& node, float windowHeight);

private:
    static void writeFields(JsonWriter& json, const char* name, const std::vector<game::GameInspector::Field>& fields);
};

} // namespace runner
