// Boots the engine headless for one test and drives it like a player.
#pragma once

#include "engine/services/Audio.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine { class Context; class Node; class Scene; class RenderDevice; }

namespace testsupport {

// One per test (not nested). Makes a fresh engine context current (its
// director, textures, audio, settings, files, and the game's state), with a
// window of width x height points, a software render device (when
// `withRenderer`), silent audio, a fresh writable directory under the system
// temporary folder (removed afterwards), and the build's generated artwork
// (DRESSUP_ASSET_DIR) as search folder. Records every audio call and log
// line. The destructor ends the run: the context goes, and the one current
// before comes back.
class EngineHarness {
public:
    explicit EngineHarness(int width = 480, int height = 320, bool withRenderer = true);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Frames of 1/60 s through Director::mainLoop.
    void step(int frames = 1);
    // As many frames as `seconds` takes (rounded up).
    void advance(float seconds);
    // Touch down at window pixel (x, y) (origin top left), one frame, up, one frame.
    void tap(float x, float y);
    // One touch event at window pixel (x, y), then one frame that delivers it.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    // Taps the centre of the node's content box.
    void tapNode(engine::Node* node);
    // The centre of the node's content box in window pixels (origin top left).
    engine::Vec2 windowPointOf(engine::Node* node) const;
    // The window becomes width x height points (the render device's surface
    // too): the game lays itself out again, as a resized window does.
    void resize(int width, int height);
    // Runs `scene` as the first scene (or replaces the running one) and steps a frame.
    void runScene(engine::Scene* scene);
    // Ends the run now, as the destructor does: the context is destroyed
    // (running scene, autorelease pool, game state, textures, audio).
    void endRun();

    engine::RenderDevice* device() const { return m_device; }
    const std::string& writablePath() const { return m_writable; }

    // Called after every frame step() runs (a check of each frame).
    std::function<void()> afterEachFrame;

    std::vector<engine::AudioCall> audioCalls;
    std::vector<std::string> logLines;
    // Effects played with `file` so far.
    int effectCount(const std::string& file) const;
    bool logged(const std::string& fragment) const;

private:
    std::unique_ptr<engine::RenderDevice> m_ownedDevice;
    std::unique_ptr<engine::Context> m_context;
    engine::Context* m_previous = nullptr;
    engine::RenderDevice* m_device = nullptr;
    std::string m_writable;
    int m_logObserver = 0;
};

} // namespace testsupport
