// The software renderer's picture on the page's 2D canvas.
#pragma once

#include "engine/render/RgbaFrame.h"

namespace engine {
class RenderDevice;
}

namespace web {

// Puts the frames of a device made by RenderDevice::createSoftware on the
// canvas: each frame drawn, its redrawn rectangles in the canvas's byte
// order (the device's RgbaFrame, written as the rows are drawn) put there
// with putImageData, from one image that views the copy in the module's
// memory (nothing copied in script). A canvas of another size is given the
// picture's size and the whole picture. It holds no device: the one drawn
// on is passed each time.
class CanvasPresenter {
public:
    // Shows the device's last frame drawn.
    void present(engine::RenderDevice& device);
};

} // namespace web
