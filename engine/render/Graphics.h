// Drawing state that must be rebuilt when the drawing surface is re-created.
#pragma once

namespace engine::graphics {

// Resets the primitive-drawing state (draw colour, blend mode).
void initPrimitives();
// Forgets the cached renderer state, so the next draw sets everything again.
void invalidateStateCache();
// Re-creates the render device's copies of textures, which is what drawing
// needs after a new surface.
void reloadDeviceTextures();

} // namespace engine::graphics
