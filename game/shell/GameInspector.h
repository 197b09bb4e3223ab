// What a runner may read of the game, without knowing the game's classes.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The runners' dump and trace read the game only through this. Only reads:
// nothing of the game changes. std::monostate stands for a value not set.
class GameInspector {
public:
    using Value = std::variant<std::monostate, bool, int, std::string>;
    struct Field {
        std::string name;
        Value value;
    };

    virtual ~GameInspector() = default;
    // The record of the current play, in a fixed order.
    virtual std::vector<Field> record() const = 0;
    // The persistent settings the game keeps, in a fixed order.
    virtual std::vector<Field> settings() const = 0;
    // True for the node that is a scene's main layer (the one the scene is named by).
    virtual bool isMainLayer(const engine::Node& node) const = 0;
};

} // namespace game
