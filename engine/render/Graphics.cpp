// Drawing state rebuilt after the drawing surface is re-created.
//
// With SDL_Renderer there are no shader programs or GL state of our own; what
// survives or not is the renderer's state and the textures on it. Each step
// keeps its meaning in those terms and works on the view's render device.
#include "engine/render/Graphics.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"

#include <SDL.h>

namespace engine::graphics {

void initPrimitives()
{
    RenderDevice* device = View::shared()->renderDevice();
    if (!device)
        return;
    SDL_SetRenderDrawBlendMode(device->sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(device->sdl(), 255, 255, 255, 255);
    device->invalidateState();
}

void invalidateStateCache()
{
    if (RenderDevice* device = View::shared()->renderDevice())
        device->invalidateState();
}

void reloadDeviceTextures()
{
    if (RenderDevice* device = View::shared()->renderDevice())
        device->resetDeviceTextures();
}

} // namespace engine::graphics
