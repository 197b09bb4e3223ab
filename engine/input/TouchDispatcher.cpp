/*
 * Routes each touch to the layers that claimed it when it began. Adding or removing a layer only
 * queues or marks a handler; applyPending then updates and sorts the list, but not while an event
 * is being delivered, so the list holds still during call-backs. A touch's beginning records its
 * id in each handler that claims it, and later moves, ends and cancels are delivered by looking
 * that id up.
 */
#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Layer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

struct TouchDispatcher::State {
    struct Handler {
        Ref<Layer> layer;
        int priority = 0;
        bool swallows = false;
        unsigned order = 0;          // registration order
        std::vector<int> claimed;    // touch ids this handler took
        // Marked rather than erased at once, because a running event may still reach this handler
        // through its own copy of the list.
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    std::vector<std::shared_ptr<Handler>> handlers; // asked in this order
    std::vector<std::shared_ptr<Handler>> pendingAdds;
    std::map<int, Touch> touches;
    unsigned nextOrder = 0;
    // A depth, not a flag: a call-back may start another event, and changes wait until the
    // outermost one is done.
    int dispatching = 0;

    void sort()
    {
        // Priority and order pairs (0, 1), (-128, 0), (0, 2) sort to (-128, 0), (0, 2), (0, 1).
        std::stable_sort(handlers.begin(), handlers.end(), [](const auto& l, const auto& r) {
            if (l->priority != r->priority) return l->priority < r->priority;
            return l->order > r->order; // registered last, asked first
        });
    }

    // List changes made during an event take effect after it.
    void applyPending()
    {
        if (dispatching > 0) return;
        std::erase_if(handlers, [](const auto& h) { return h->removed; });
        // A handler both added and removed during one event never joins the list.
        for (auto& h : pendingAdds)
            if (!h->removed) handlers.push_back(h);
        pendingAdds.clear();
        sort();
    }

    void began(int id, Vec2 viewPoint)
    {
        touches.insert_or_assign(id, Touch(id, viewPoint));
        // Handlers get a local copy: a call-back may cancel every touch.
        Touch local(id, viewPoint);
        Touch* touch = &local;
        ++dispatching;
        const auto asked = handlers;
        for (const auto& h : asked) {
            if (h->removed) continue;
            Ref<Layer> layer = h->layer;
            if (!layer->touchBegan(touch)) continue;
            // A layer that unregisters while claiming gets no further events for this touch, yet
            // if it swallows, the asking still stops here.
            if (!h->removed) h->claimed.push_back(id);
            if (h->swallows) break;
        }
        --dispatching;
        applyPending();
    }

    void other(Phase phase, int id, Vec2 viewPoint)
    {
        auto it = touches.find(id);
        // An id that never began, or has already ended or been cancelled, is ignored.
        if (it == touches.end()) return;
        Touch touch = it->second;
        touch.moveTo(viewPoint);
        // An ending touch leaves the map before any call-back runs, so a cancelAll from inside one
        // cannot cancel it again.
        if (phase == Phase::Moved)
            it->second = touch;
        else
            touches.erase(it);
        ++dispatching;
        const auto asked = handlers;
        for (const auto& h : asked) {
            auto claim = std::find(h->claimed.begin(), h->claimed.end(), id);
            if (claim == h->claimed.end()) continue;
            // Dropped before the call, since a nested event may change the claims and invalidate
            // the iterator.
            if (phase != Phase::Moved) h->claimed.erase(claim);
            if (h->removed) continue;
            Ref<Layer> layer = h->layer;
            switch (phase) {
            case Phase::Moved: layer->touchMoved(&touch); break;
            case Phase::Ended: layer->touchEnded(&touch); break;
            case Phase::Cancelled: layer->touchCancelled(&touch); break;
            }
        }
        --dispatching;
        applyPending();
    }
};

TouchDispatcher::TouchDispatcher() : m_state(std::make_unique<State>()) {}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(Layer* handler, int priority, bool swallows)
{
    if (!handler) return;
    auto& s = *m_state;
    // A handler marked as removed does not count, so a layer can unregister and register again
    // within one event.
    auto registered = [handler](const auto& h) { return h->layer.get() == handler && !h->removed; };
    if (std::any_of(s.handlers.begin(), s.handlers.end(), registered) ||
        std::any_of(s.pendingAdds.begin(), s.pendingAdds.end(), registered))
        return;
    auto h = std::make_shared<State::Handler>();
    h->layer = Ref<Layer>(handler);
    h->priority = priority;
    h->swallows = swallows;
    h->order = s.nextOrder++;
    s.pendingAdds.push_back(std::move(h));
    s.applyPending();
}

void TouchDispatcher::removeDelegate(Layer* handler)
{
    auto& s = *m_state;
    for (auto& h : s.handlers)
        if (h->layer.get() == handler) h->removed = true;
    for (auto& h : s.pendingAdds)
        if (h->layer.get() == handler) h->removed = true;
    s.applyPending();
}

void TouchDispatcher::removeAllDelegates()
{
    auto& s = *m_state;
    for (auto& h : s.handlers) h->removed = true;
    for (auto& h : s.pendingAdds) h->removed = true;
    s.applyPending();
    if (s.dispatching == 0) s.touches.clear();
}

std::size_t TouchDispatcher::delegateCount() const
{
    // Counts queued handlers and skips marked ones, so the number is right even in the middle of
    // an event.
    const auto& s = *m_state;
    auto live = [](const auto& h) { return !h->removed; };
    return static_cast<std::size_t>(std::count_if(s.handlers.begin(), s.handlers.end(), live) +
                                    std::count_if(s.pendingAdds.begin(), s.pendingAdds.end(), live));
}

void TouchDispatcher::touchBegan(int id, Vec2 viewPoint)
{
    m_state->began(id, viewPoint);
}

void TouchDispatcher::touchMoved(int id, Vec2 viewPoint)
{
    m_state->other(State::Phase::Moved, id, viewPoint);
}

void TouchDispatcher::touchEnded(int id, Vec2 viewPoint)
{
    m_state->other(State::Phase::Ended, id, viewPoint);
}

void TouchDispatcher::touchCancelled(int id, Vec2 viewPoint)
{
    m_state->other(State::Phase::Cancelled, id, viewPoint);
}

Layer* TouchDispatcher::swallowerAt(Vec2 scenePoint) const
{
    // Handlers still queued are not considered, just as a touch beginning now would not be offered
    // to them.
    for (const auto& h : m_state->handlers)
        if (!h->removed && h->swallows && h->layer->wouldClaimTouchAt(scenePoint)) return h->layer.get();
    return nullptr;
}

void TouchDispatcher::cancelAll()
{
    // Ids and points are copied first because each cancel erases its touch from the map; one that
    // a call-back has already finished is then skipped as unknown.
    std::vector<std::pair<int, Vec2>> open;
    for (const auto& [id, touch] : m_state->touches) open.emplace_back(id, touch.getLocationInView());
    for (const auto& [id, point] : open) touchCancelled(id, point);
}

} // namespace engine
