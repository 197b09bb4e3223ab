// The director: frame loop, deferred scene changes, transitions, input gating.
#include "engine/scene/Director.h"

#include "engine/core/Context.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/render/View.h"

#include <cstdio>
#include <vector>

namespace engine {

// State kept out of the header. Queued input waits here between frames, `running` owns the scene
// or transition on the stage, and `next` owns the one asked for until applySceneChange takes it.
struct Director::Impl {
    struct Input {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
        Key key = Key::Back;
    };

    Ref<Scene> running;
    Ref<Scene> next; // replaces the running scene at the next switch point
    TouchDispatcher touches;
    KeypadDispatcher keys;
    std::vector<Input> queue;
    std::vector<Input> heldKeys; // pressed during a scene change, delivered after it
    SceneObserver observer;
    TouchEndGate touchEndGate;

    Ref<Label> stats;
    float statsTime = 0;
    unsigned statsFrames = 0;
    float fps = 0;

    // Null both for a plain scene and for an empty stage, since dynamic_cast of a null pointer
    // gives null.
    TransitionScene* transition() const { return dynamic_cast<TransitionScene*>(running.get()); }
};

Director::Director() : m_impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
Director::~Director() = default;

Director* Director::instance()
{
    return &Context::current().director();
}

void Director::setView(View* view)
{
    m_view = view;
}

Size Director::getWinSize() const
{
    return (m_view ? m_view : View::shared())->getFrameSize();
}

void Director::setWinSize(Size size)
{
    View* view = m_view ? m_view : View::shared();
    const Size old = view->getFrameSize();
    if (old == size) return;
    view->setFrameSize(size.width, size.height);
    Impl& im = *m_impl;
    // Ends the transition before the layout below, so that `running` is already the new scene when
    // it is measured. The purge follows because the outgoing scene has been cleaned up.
    if (im.transition()) {
        finishTransition();
        TextureCache::shared()->removeUnusedTextures();
    }
    im.touches.cancelAll();
    relayoutScene(im.running.get(), size);
    relayoutScene(im.next.get(), size);
}

void Director::relayoutScene(Scene* scene, Size size)
{
    if (!scene) return;
    // Keeps the scene alive if code run by its relayout drops the director's reference.
    Ref<Scene> hold(scene);
    scene->relayout(size);
    // In practice this serves a pending transition, as setWinSize has already ended a running one.
    if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
        if (Scene* in = t->getInScene()) in->relayout(size);
    }
}

Vec2 Director::viewToScene(Vec2 viewPoint) const
{
    // Only y is flipped, so the same formula serves both directions: with a height of 320, view y
    // 20 becomes scene y 300, and 300 becomes 20 again.
    return {viewPoint.x, getWinSize().height - viewPoint.y};
}

Vec2 Director::sceneToView(Vec2 scenePoint) const
{
    return {scenePoint.x, getWinSize().height - scenePoint.y};
}

void Director::restoreDrawingDefaults()
{
    graphics::initPrimitives();
    graphics::invalidateStateCache();
    if (m_view && m_view->renderDevice()) m_view->renderDevice()->invalidateState();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (m_impl->observer) m_impl->observer(scene);
    if (m_impl->running)
        m_impl->next.reset(scene);
    else
        switchTo(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (m_impl->observer) m_impl->observer(scene);
    // A second request before the switch point replaces the first, so only the last one asked for
    // enters the stage. The observer is still told of both.
    m_impl->next.reset(scene);
}

Scene* Director::getRunningScene() const
{
    return m_impl->running.get();
}

Scene* Director::getNextScene() const
{
    // The pending scene wins over a running transition's new scene, because switchTo cuts that
    // transition short to make room for it.
    if (m_impl->next) return m_impl->next.get();
    if (TransitionScene* t = m_impl->transition()) return t->getInScene();
    return nullptr;
}

bool Director::isInTransition() const
{
    return m_impl->next || m_impl->transition();
}

bool Director::isIdle() const
{
    return m_impl->queue.empty() && !isInTransition() && !Node::anyRunningNodes();
}

double Director::timeToNextChange() const
{
    if (!m_impl->queue.empty() || isInTransition()) return 0;
    return Node::timeToNextChange();
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
}

TouchDispatcher& Director::touchDispatcher()
{
    return m_impl->touches;
}

KeypadDispatcher& Director::keypadDispatcher()
{
    return m_impl->keys;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPoint)
{
    m_impl->queue.push_back({false, phase, id, viewPoint, Key::Back});
}

void Director::queueKey(Key key)
{
    m_impl->queue.push_back({true, TouchPhase::Began, 0, {}, key});
}

void Director::setTouchEndGate(TouchEndGate gate)
{
    m_impl->touchEndGate = std::move(gate);
}

void Director::setSceneObserver(SceneObserver observer)
{
    m_impl->observer = std::move(observer);
}

void Director::advance(float dt)
{
    // Game time stands still as well: m_totalTime grows only with steps that are really taken.
    if (m_paused) return;
    Node::advanceRunningNodes(dt);
    if (TransitionScene* t = m_impl->transition()) {
        // Holds the transition through its own step, in case code run from there replaces
        // `running`.
        Ref<TransitionScene> hold(t);
        t->advance(dt);
    }
    m_totalTime += dt;
}

void Director::mainLoop(float dt)
{
    // Input comes first, so actions it starts can already take this frame's step. Scene changes
    // follow the step, so a transition that finishes in it is retired before the picture is drawn.
    deliverInput();
    advance(dt);
    applySceneChange();
    m_impl->statsTime += dt;
    ++m_impl->statsFrames;
    // Averages over at least half a second to keep the figure readable: 30 frames in 0.5 s give
    // 60.
    if (m_impl->statsTime >= 0.5f) {
        m_impl->fps = static_cast<float>(m_impl->statsFrames) / m_impl->statsTime;
        m_impl->statsTime = 0;
        m_impl->statsFrames = 0;
    }
    m_frameDrawn = m_drawingEnabled && drawFrame(!m_drawChangesOnly);
    AutoreleasePool::drain();
    ++m_frames;
}

void Director::deliverInput()
{
    Impl& im = *m_impl;
    std::vector<Impl::Input> queue;
    // Works on a local list, held keys first because they were pressed earlier. Input queued by a
    // handler lands in im.queue and waits for the next frame, without disturbing this loop.
    queue.swap(im.heldKeys);
    queue.insert(queue.end(), im.queue.begin(), im.queue.end());
    im.queue.clear();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        const Impl::Input& e = *it;
        // The gate is asked only about an end that would really be delivered; during a scene
        // change the end is dropped below anyway.
        if (!e.isKey && e.phase == TouchPhase::Ended && !isInTransition() && im.touchEndGate
            && im.touchEndGate(e.id, e.point)) {
            // Put in front of whatever handlers queued during this loop, to keep the order. With
            // began, ended, key and a gate that holds, began is delivered now while ended and key
            // wait, and the gate is asked again next frame.
            im.queue.insert(im.queue.begin(), it, queue.end());
            break;
        }
        // A change (running, or asked for by an earlier event) blocks the
        // rest: keys wait for the scene that comes, touches are dropped.
        if (isInTransition()) {
            // Held again on each frame of the change; as held keys are read before new ones, the
            // order pressed survives.
            if (e.isKey) im.heldKeys.push_back(e);
            continue;
        }
        if (e.isKey) {
            im.keys.dispatchKey(e.key);
            continue;
        }
        switch (e.phase) {
        case TouchPhase::Began: im.touches.touchBegan(e.id, e.point); break;
        case TouchPhase::Moved: im.touches.touchMoved(e.id, e.point); break;
        case TouchPhase::Ended: im.touches.touchEnded(e.id, e.point); break;
        case TouchPhase::Cancelled: im.touches.touchCancelled(e.id, e.point); break;
        }
    }
    // Touches in progress when a change begins end as cancelled.
    if (isInTransition()) im.touches.cancelAll();
}

void Director::applySceneChange()
{
    Impl& im = *m_impl;
    bool changed = false;
    if (TransitionScene* t = im.transition(); t && t->isFinished()) {
        finishTransition();
        changed = true;
    }
    if (im.next) {
        Ref<Scene> next = im.next;
        // Emptied before the switch, so that a replaceScene called while the new scene enters is
        // kept for the next frame instead of being wiped.
        im.next = Ref<Scene>();
        switchTo(next.get());
        changed = true;
    }
    // The old scene is gone now (set-ups purge while it still holds its
    // pictures): the cache keeps only what the scenes on the stage show.
    if (changed) TextureCache::shared()->removeUnusedTextures();
    // As soon as a transition starts, before its first frame is drawn.
    if (changed) prepareArrival();
}

void Director::prepareArrival()
{
    RenderDevice* device = m_view ? m_view->renderDevice() : nullptr;
    TransitionScene* t = m_impl->transition();
    if (!device || !t || !m_drawingEnabled) return;
    Ref<TransitionScene> hold(t);
    t->prepareArrival(DrawContext{device, AffineTransform::identity(), 1.0f});
}

void Director::finishTransition()
{
    Impl& im = *m_impl;
    Ref<TransitionScene> t(im.transition());
    if (!t) return;
    Ref<Scene> in(t->getInScene());
    if (Scene* out = t->getOutScene()) {
        Ref<Scene> hold(out);
        // Order matters: the old scene leaves first, then the transition, and only then does the
        // new scene become the running one.
        if (out->isRunning()) out->onExit();
        out->cleanup();
    }
    if (t->isRunning()) t->onExit();
    t->cleanup();
    im.running = in;
    // A new scene that the transition has already put on the stage must not enter twice; it is
    // only told that the transition is over.
    if (!in->isRunning()) in->onEnter();
    in->onEnterTransitionDidFinish();
}

void Director::switchTo(Scene* scene)
{
    Impl& im = *m_impl;
    Ref<Scene> next(scene);
    // A transition still running is cut short: its new scene becomes the old one.
    if (im.transition()) finishTransition();
    // Read after finishTransition, which may just have changed `running`. If the scene asked for
    // is the one now running, it simply goes on.
    Ref<Scene> old = im.running;
    if (old == next) return;
    if (dynamic_cast<TransitionScene*>(scene)) {
        // The old scene stays on the stage until the transition ends; the
        // transition takes it as its out scene on entering.
        next->onEnter();
        // Set after onEnter, unlike for a plain scene below, so getRunningScene still gives the
        // old scene while the transition enters.
        im.running = next;
        return;
    }
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    im.running = next;
    if (!next->isRunning()) next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::drawScene()
{
    drawFrame(true);
}

void Director::drawSceneAsFrame()
{
    drawFrame(!m_drawChangesOnly);
}

bool Director::drawFrame(bool everything)
{
    RenderDevice* device = m_view ? m_view->renderDevice() : nullptr;
    if (!device) return false;
    prepareArrival();
    return device->drawFrame([this, device] {
        const DrawContext root{device, AffineTransform::identity(), 1.0f};
        if (m_impl->running) {
            // A reference of its own keeps the scene alive for the whole visit.
            Ref<Scene> scene = m_impl->running;
            scene->visit(root);
        }
        if (m_displayStats) drawStats();
    }, everything);
}

void Director::drawStats()
{
    Impl& im = *m_impl;
    char text[64];
    std::snprintf(text, sizeof text, "%llu / %.1f fps", static_cast<unsigned long long>(m_frames),
                  static_cast<double>(im.fps));
    if (!im.stats) {
        im.stats = Ref<Label>(Label::create(text, "", 12));
        // Without a label nothing is drawn, and the next draw tries again.
        if (!im.stats) return;
        im.stats->setAnchorPoint({0, 0});
        im.stats->setPosition(4, 4);
    } else {
        im.stats->setString(text);
    }
    // m_view is not null here: drawFrame, the caller, has already got a device from it.
    RenderDevice* device = m_view->renderDevice();
    im.stats->visit(DrawContext{device, AffineTransform::identity(), 1.0f});
}

void Director::endRun()
{
    Impl& im = *m_impl;
    im.queue.clear();
    im.heldKeys.clear();
    // Taken off the stage before the exit calls, so code they run finds no running scene.
    Ref<Scene> running = im.running;
    im.running = Ref<Scene>();
    im.next = Ref<Scene>();
    if (running) {
        if (auto* t = dynamic_cast<TransitionScene*>(running.get())) {
            // Both scenes of a transition leave before the transition itself does.
            for (Scene* s : {t->getOutScene(), t->getInScene()}) {
                if (!s) continue;
                if (s->isRunning()) s->onExit();
                s->cleanup();
            }
        }
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    // Drops the last reference held here before the drain below, so objects that the scene's
    // destructors autorelease are released by it too.
    running = Ref<Scene>();
    im.touches.removeAllDelegates();
    im.keys = KeypadDispatcher();
    im.observer = nullptr;
    im.stats = Ref<Label>();
    // What was made since the last frame (a run that ends before its first
    // frame, textures of a surface reload) goes now, while the render device
    // is still there; destructors may autorelease more.
    while (AutoreleasePool::pending() > 0) AutoreleasePool::drain();
    im.statsTime = 0;
    im.statsFrames = 0;
    im.fps = 0;
    // Cleared only after the drain, while destructors could still reach the view. The values from
    // here on match the initialisers in the header, so the next run starts from the same settings.
    m_view = nullptr;
    m_projection = Projection::TwoD;
    m_displayStats = false;
    m_animationInterval = 1.0 / 60;
    m_paused = false;
    m_drawingEnabled = true;
    m_drawChangesOnly = false;
    m_frameDrawn = false;
    m_frames = 0;
    m_totalTime = 0;
}

} // namespace engine
