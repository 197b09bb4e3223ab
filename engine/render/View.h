// The drawing surface the host gives the engine, and its input.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeypadDispatcher.h"

namespace engine {

class RenderDevice;

// The shared view: frame size in pixels (one point a pixel), the render
// device that draws it, and the input the platform feeds in. Input is queued
// and delivered by the director at the start of the next frame.
class View {
public:
    // The current context's (engine/core/Context.h).
    static View* shared();

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    // Not owned; may be null (nothing is drawn).
    void setRenderDevice(RenderDevice* device) { m_device = device; }
    RenderDevice* renderDevice() const { return m_device; }

    // Touches in view coordinates (pixels, origin top left).
    void handleTouchBegan(int id, float x, float y);
    void handleTouchMoved(int id, float x, float y);
    void handleTouchEnded(int id, float x, float y);
    void handleTouchCancelled(int id, float x, float y);
    void handleKey(Key key);

private:
    Size m_frameSize;
    RenderDevice* m_device = nullptr;
};

} // namespace engine
