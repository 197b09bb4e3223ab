// Runs scenes: the frame loop, scene changes and transitions, pause.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/core/Object.h"
#include "engine/input/TouchDispatcher.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Scene;
class View;

// The director. One frame (mainLoop): deliver queued input, advance actions
// and scheduled calls by dt (unless paused), switch to a pending scene,
// draw (when drawing is on and there is a render device), drain the
// autorelease pool. The clock is injected: dt comes from the caller.
//
// Scene changes are deferred to one point in the frame. While a transition
// runs, or a scene change is pending, no touch or key reaches any scene, so
// a second tap cannot replace the scene twice: touches are dropped, and
// device keys are held and delivered, once each and in the order pressed,
// at the first frame after the change (to the new scene, never the old).
// The old scene leaves the stage and is cleaned up when the transition ends.
class Director {
public:
    // The only projection this engine draws: flat, in points, origin at the
    // bottom left. Kept so that a launch can state it.
    enum class Projection { TwoD };

    // The current context's director (engine/core/Context.h).
    static Director* instance();

    // The view the director draws into and takes its window size from
    // (null: the shared view).
    void setView(View* view);
    View* getView() const { return m_view; }
    // The window size in points (the view's frame size).
    Size getWinSize() const;
    // The window now has `size` points: the view takes it, a transition
    // under way ends at once (it was measured for the old window), touches
    // in progress are cancelled (what they pressed may have moved), and the
    // running scene and the one waiting to come are laid out again
    // (Node::relayout). Nothing happens when the size is the same.
    void setWinSize(Size size);
    // View (pixels, origin top left) to scene (points, origin bottom left), and back.
    Vec2 viewToScene(Vec2 viewPoint) const;
    Vec2 sceneToView(Vec2 scenePoint) const;

    void setProjection(Projection projection) { m_projection = projection; }
    Projection getProjection() const { return m_projection; }
    // The frame-rate overlay; off means nothing is drawn for it.
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }
    // Seconds per frame the host should step (1/60 by default).
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // Restores the drawing defaults (blend mode, clear colour, state cache).
    void restoreDrawingDefaults();

    // The first scene enters the stage at once; with a scene running this
    // is replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next scene switch; `scene` may be a transition.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    // The scene that will run after the pending change or transition, or null.
    Scene* getNextScene() const;
    // True while a transition runs or a scene change is pending.
    bool isInTransition() const;

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Advances actions, scheduled calls and a running transition by dt, as
    // a frame does, without delivering input or drawing (nothing while
    // paused): a host that slept through time in which nothing was due
    // catches up with it before the frame that input woke it for.
    void advance(float dt);
    // Draws the running scene now, all of it (and the stats overlay when on).
    void drawScene();
    // Draws the running scene now as a frame draws it: only what changed
    // since the last frame drawn when frames draw only changes, else whole.
    void drawSceneAsFrame();
    // Headless runs turn drawing off and draw only when a picture is needed.
    void setDrawingEnabled(bool enabled) { m_drawingEnabled = enabled; }
    bool isDrawingEnabled() const { return m_drawingEnabled; }
    // With changes only (a window's way), a frame redraws just the pixels
    // that changed since the last frame drawn, and none when nothing did;
    // otherwise every frame is drawn whole.
    void setDrawChangesOnly(bool changesOnly) { m_drawChangesOnly = changesOnly; }
    bool isDrawChangesOnly() const { return m_drawChangesOnly; }
    // True when the last mainLoop drew something (the window presents only then).
    bool wasFrameDrawn() const { return m_frameDrawn; }
    // True when frames change nothing until input comes: no input queued, no
    // scene change or transition, no action or scheduled call running.
    bool isIdle() const;
    // Seconds of game time before a frame may change something: 0 with input
    // queued, a scene change or transition, or anything moving; until the
    // next due step of a slow action (a delay, a frame animation's next
    // frame) or scheduled call; infinity when idle. Input comes on top.
    double timeToNextChange() const;

    std::uint64_t getFrameCount() const { return m_frames; }
    // Game time advanced so far, in seconds.
    double getTotalTime() const { return m_totalTime; }

    TouchDispatcher& touchDispatcher();
    KeypadDispatcher& keypadDispatcher();

    // Input from the view, held until the start of the next frame (view only).
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void queueKey(Key key);

    // Asked before a queued touch's end is delivered: true keeps that end,
    // and all input queued after it, waiting for a later frame (a host
    // whose files for what the touch opens are still on their way), so a
    // pressed button stays pressed. No gate delivers everything.
    using TouchEndGate = std::function<bool(int id, Vec2 viewPoint)>;
    void setTouchEndGate(TouchEndGate gate);

    // Told of every scene handed to runWithScene or replaceScene (the
    // transition itself when there is one); for traces and tests.
    using SceneObserver = std::function<void(Scene* requested)>;
    void setSceneObserver(SceneObserver observer);

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    struct Impl;
    Impl& impl() const { return *m_impl; }

private:
    friend class Context;
    Director();
    // Ends the running scene and releases every object waiting in the
    // autorelease pool, while the rest of the context is still there.
    void endRun();
    void deliverInput();
    void applySceneChange();
    void switchTo(Scene* scene);
    void finishTransition();
    // Has the device make ahead the copies a starting transition's new
    // scene draws from (once per transition; drawing on).
    void prepareArrival();
    // Lays out `scene` for `size`, and a transition's new scene with it.
    static void relayoutScene(Scene* scene, Size size);
    void drawStats();
    // Draws the frame through the device's painter; false when nothing changed.
    bool drawFrame(bool everything);
    View* m_view = nullptr;
    Projection m_projection = Projection::TwoD;
    bool m_displayStats = false;
    double m_animationInterval = 1.0 / 60;
    bool m_paused = false;
    bool m_drawingEnabled = true;
    bool m_drawChangesOnly = false;
    bool m_frameDrawn = false;
    std::uint64_t m_frames = 0;
    double m_totalTime = 0;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
