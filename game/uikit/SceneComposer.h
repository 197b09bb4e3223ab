// The one way every scene factory builds its scene.
//
// A factory `scene(...)` is SceneComposer::compose<Layer>(...): a new scene
// (after the texture cache has dropped what no node holds), the main layer
// from Layer::create(), then the main layer's composeScene(scene, ...), which
// adds the background, the main layer and the corner layers. The answer is
// the scene, or null when the scene, the main layer or its composition could
// not be made; nothing is kept alive by a failure (the main layer holds its
// corner layers by handles, and both scene and layer are autoreleased).
#pragma once

#include "engine/scene/Layer.h"
#include "engine/core/Object.h"
#include "engine/scene/Scene.h"

#include <initializer_list>
#include <utility>

namespace SceneComposer {

// A new empty scene, once the texture cache has removed every texture that
// no node holds any more.
engine::Scene* newScene();
// Adds each of `layers` to `scene` at z-order 0, in order (a later one draws above).
void addLayers(engine::Scene* scene, std::initializer_list<engine::Node*> layers);
// Each handle of `layers` gets a new engine layer.
void createLayers(std::initializer_list<engine::Ref<engine::Layer>*> layers);
// Replaces the running scene by `next` through a 0.5 s slide in from the
// right; nothing happens when `next` is null.
void slideTo(engine::Scene* next);

// The scene of main layer L (see above), or null.
template <class L, class... Args>
engine::Scene* compose(Args&&... args)
{
    engine::Scene* scene = newScene();
    L* layer = L::create();
    if (!scene || !layer) return nullptr;
    return layer->composeScene(scene, std::forward<Args>(args)...) ? scene : nullptr;
}

} // namespace SceneComposer
