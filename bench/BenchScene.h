// A game-like scene for the benchmarks: a full-window background and 60
// translucent pictures at design sizes (480 x 320 design), a few turned and
// a few at opacity below 255, drawn through the scene graph or straight
// through SDL.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine {
class Node;
class RenderDevice;
class Texture;
}

namespace bench {

struct Picture {
    int kind = 0;     // which of the picture surfaces
    float x = 0;      // centre, design points (y up)
    float y = 0;
    float rotation = 0;
    float opacity = 1;
};

// The pictures' surfaces and layout, made once (deterministic).
struct SceneLayout {
    SceneLayout(int windowWidth, int windowHeight);
    ~SceneLayout();

    int width, height;
    float scale;       // design to window: the fit factor
    float offsetX;     // window points left of the design area
    SDL_Surface* background = nullptr; // covers the window at `scale`
    std::vector<SDL_Surface*> kinds;
    std::vector<Picture> pictures;
};

// The scene graph: a parent with the fit scale holding the sprites.
engine::Ref<engine::Node> buildSceneGraph(const SceneLayout& layout);

// The same quads drawn straight: SDL_RenderGeometry with the design-to-window scale.
class StraightScene {
public:
    StraightScene(const SceneLayout& layout, SDL_Renderer* renderer);
    ~StraightScene();
    void draw();

private:
    const SceneLayout& m_layout;
    SDL_Renderer* m_renderer;
    SDL_Texture* m_background = nullptr;
    std::vector<SDL_Texture*> m_kinds;
};

} // namespace bench
