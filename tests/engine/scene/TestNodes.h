// Test doubles shared by the engine tests: a node that records its life
// cycle and drawing, a layer that records touches and keys, and pictures
// written on the fly.
#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

using Events = std::vector<std::string>;

// Records "enter NAME", "exit NAME", "cleanup NAME" and "draw NAME", and
// the engine's state at the moment each call arrives (before the engine's own
// work), so that a test of the order does not depend on where the probe logs.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(std::string name, Events* events)
    {
        auto* node = engine::createAutoreleased<ProbeNode>();
        node->m_name = std::move(name);
        node->m_events = events;
        return node;
    }
    void onEnter() override
    {
        parentRunningAtEnter = getParent() && getParent()->isRunning();
        m_events->push_back("enter " + m_name);
        Node::onEnter();
    }
    void onExit() override
    {
        parentRunningAtExit = getParent() && getParent()->isRunning();
        Node::onExit();
        m_events->push_back("exit " + m_name);
    }
    void cleanup() override
    {
        m_events->push_back("cleanup " + m_name);
        Node::cleanup();
    }
    void draw(const engine::DrawContext& self) override
    {
        m_events->push_back("draw " + m_name);
        lastOpacity = self.opacity;
    }
    float lastOpacity = -1;
    // Whether the parent was on the stage when this node's onEnter / onExit
    // was called: entering goes top-down, leaving children first.
    bool parentRunningAtEnter = false;
    bool parentRunningAtExit = false;

private:
    std::string m_name;
    Events* m_events = nullptr;
};

// A touch and key layer that records "began NAME", "moved NAME", "ended NAME",
// "cancelled NAME", "back NAME" and "menu NAME"; claims touches when asked to.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create(std::string name, Events* events, bool claims = true)
    {
        auto* layer = engine::createAutoreleased<ProbeLayer>();
        layer->m_name = std::move(name);
        layer->m_events = events;
        layer->claims = claims;
        return layer;
    }
    bool touchBegan(engine::Touch*) override
    {
        m_events->push_back("began " + m_name);
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(engine::Touch*) override { m_events->push_back("moved " + m_name); }
    void touchEnded(engine::Touch*) override
    {
        m_events->push_back("ended " + m_name);
        if (onEnded) onEnded();
    }
    void touchCancelled(engine::Touch*) override { m_events->push_back("cancelled " + m_name); }
    void keyBackClicked() override
    {
        m_events->push_back("back " + m_name);
        if (onBack) onBack();
    }
    void keyMenuClicked() override { m_events->push_back("menu " + m_name); }

    bool claims = true;
    std::function<void()> onBegan;
    std::function<void()> onEnded;
    std::function<void()> onBack;

private:
    std::string m_name;
    Events* m_events = nullptr;
};

// Writes a w x h PNG of one colour (RGBA) at `path`.
inline bool writePicture(const std::string& path, int w, int h, std::uint32_t rgba)
{
    engine::Image image(w, h);
    for (int i = 0; i < w * h; ++i) {
        image.data()[i * 4 + 0] = static_cast<std::uint8_t>(rgba >> 24);
        image.data()[i * 4 + 1] = static_cast<std::uint8_t>(rgba >> 16);
        image.data()[i * 4 + 2] = static_cast<std::uint8_t>(rgba >> 8);
        image.data()[i * 4 + 3] = static_cast<std::uint8_t>(rgba);
    }
    return image.saveToFile(path);
}

} // namespace enginetest
