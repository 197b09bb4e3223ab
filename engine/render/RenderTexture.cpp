// RenderTexture: an off-screen target on the view's render device.
//
// Without a render device (a headless run that draws nothing) it draws on a
// software device of its own, so pictures can still be rendered and saved.
#include "engine/render/RenderTexture.h"

#include "engine/scene/Node.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/View.h"

#include <SDL.h>

#include <new>

namespace engine {

// Gives nodes an off-screen picture to draw into by switching the render device's current target
// and putting the earlier one back afterwards. The picture is a target texture on the shared
// view's device or, when there is no device or the texture cannot be made, the output of a
// software device owned here. redirect() and restore() go in pairs around drawing and reading;
// with the software device target is null and neither switches anything. Only one earlier target
// is saved, so two render textures open at once must end in the reverse order of their begins.
struct RenderTexture::Impl {
    RenderDevice* device = nullptr;
    std::unique_ptr<RenderDevice> own;
    SDL_Texture* target = nullptr;
    int width = 0;
    int height = 0;
    bool drawing = false;
    SDL_Texture* savedTarget = nullptr;
    int savedWidth = 0;
    int savedHeight = 0;

    void redirect()
    {
        RenderDevice::Impl& d = device->impl();
        savedTarget = d.target;
        savedWidth = d.targetWidth;
        savedHeight = d.targetHeight;
        if (target)
            device->setTarget(target, width, height);
    }
    void restore()
    {
        if (target)
            device->setTarget(savedTarget, savedWidth, savedHeight);
    }
};

RenderTexture::RenderTexture() : m_impl(std::make_unique<Impl>()) {}

RenderTexture::~RenderTexture()
{
    // The device goes back to its earlier target before this one is destroyed, so that it is not
    // left drawing into a freed texture.
    if (m_impl->drawing)
        end();
    if (m_impl->target)
        SDL_DestroyTexture(m_impl->target);
}

RenderTexture* RenderTexture::create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* rt = new (std::nothrow) RenderTexture();
    if (!rt)
        return nullptr;
    Impl& impl = *rt->m_impl;
    impl.width = width;
    impl.height = height;
    impl.device = View::shared()->renderDevice();
    if (impl.device) {
        SDL_Renderer* renderer = impl.device->sdl();
        impl.target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
        if (impl.target) {
            SDL_SetTextureBlendMode(impl.target, SDL_BLENDMODE_BLEND);
            impl.redirect();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            // The colour was set on the renderer directly, past the device's own record of it, so
            // that record must be forgotten.
            impl.device->invalidateState();
            impl.restore();
        } else {
            impl.device = nullptr;
        }
    }
    if (!impl.device) {
        // A new software surface is zero-filled: fully transparent.
        impl.own = RenderDevice::createSoftware(width, height);
        impl.device = impl.own.get();
    }
    if (!impl.device) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

int RenderTexture::width() const { return m_impl->width; }
int RenderTexture::height() const { return m_impl->height; }

void RenderTexture::begin()
{
    // A second begin() would save this texture's own target as the earlier one, and end() could
    // then never get back to the real one.
    if (m_impl->drawing)
        return;
    m_impl->redirect();
    m_impl->drawing = true;
}

void RenderTexture::visit(Node* node)
{
    if (!node)
        return;
    // Inside an open begin() the drawing stays open for further visits; otherwise this call opens
    // and closes it by itself.
    const bool wasDrawing = m_impl->drawing;
    if (!wasDrawing)
        begin();
    // The node is drawn as if its parent were the window: its own
    // node-to-parent transform, its own opacity.
    DrawContext window;
    window.device = m_impl->device;
    node->visit(window);
    if (!wasDrawing)
        end();
}

void RenderTexture::end()
{
    if (!m_impl->drawing)
        return;
    m_impl->restore();
    m_impl->drawing = false;
}

Image RenderTexture::readImage() const
{
    // While drawing, the target is already the current one; otherwise it is switched in just for
    // the read.
    if (m_impl->drawing)
        return m_impl->device->readPixels();
    m_impl->redirect();
    Image image = m_impl->device->readPixels();
    m_impl->restore();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const
{
    return readImage().saveToFile(path);
}

} // namespace engine
