// The root of a node tree that the director runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A scene: window-sized, positioned by its bottom-left corner, anchor (0.5, 0.5).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kindName() const override { return "Scene"; }

protected:
    // A scene is as large as the window.
    void windowResized(Size window) override;
};

} // namespace engine
