// Drawing state that must be rebuilt when the drawing surface is re-created.
#pragma once

namespace engine::graphics {

// Resets the primitive-drawing state (draw colour, blend mode).
void initPrimitives();
// Forgets the cached renderer state, so the next draw sets everything again.
void invalidateStateCache();
// The SDL renderer has no user shaders: re-creates the device copies of
// textures, which is what drawing needs after a new surface.
void reloadDefaultShaders();

} // namespace engine::graphics
