// Node: actions, scheduled calls, and the list of nodes the director advances.
#include "engine/scene/Node.h"

#include "engine/scene/Action.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Nodes on the stage with actions or scheduled calls, in the order they
// started ticking. Not retaining: a node leaves the list when it leaves the
// stage or is destroyed.
std::vector<Node*>& tickingNodes()
{
    static std::vector<Node*> nodes;
    return nodes;
}

} // namespace

// m_ticking mirrors membership of the shared list, so a node is pushed at most once. Run this
// after any change to m_actions, m_scheduled or m_running, or the list goes stale.
void Node::updateTicking()
{
    const bool wanted = m_running && (!m_actions.empty() || !m_scheduled.empty());
    if (wanted && !m_ticking) {
        tickingNodes().push_back(this);
        m_ticking = true;
    } else if (!wanted && m_ticking) {
        stopTicking();
    }
}

void Node::stopTicking()
{
    if (!m_ticking) return;
    auto& nodes = tickingNodes();
    nodes.erase(std::remove(nodes.begin(), nodes.end(), this), nodes.end());
    m_ticking = false;
}

void Node::advanceRunningNodes(float dt)
{
    // A retained snapshot, since a step may change the list or drop the last other reference to a
    // node. Nodes that start ticking meanwhile wait for the next call, and the flags are checked
    // again because an earlier node may have stopped a later one.
    std::vector<Ref<Node>> nodes(tickingNodes().begin(), tickingNodes().end());
    for (auto& node : nodes)
        if (node->m_ticking && node->m_running) node->advanceActions(dt);
}

bool Node::anyRunningNodes()
{
    return !tickingNodes().empty();
}

// Seconds until some ticking node needs a step: infinity when none is waiting, 0 as soon as one is
// due. A call with interval 2 and elapsed 0.5 gives 1.5; unstarted actions and calls with interval
// 0 count as due now.
float Node::timeToNextChange()
{
    float soonest = std::numeric_limits<float>::infinity();
    for (const Node* node : tickingNodes()) {
        for (const RunningAction& r : node->m_actions)
            soonest = std::min(soonest, r.started ? r.action->timeToNextChange() : 0.0f);
        for (const Scheduled& s : node->m_scheduled)
            soonest = std::min(soonest, s.interval > 0 ? std::max(0.0f, s.interval - s.elapsed) : 0.0f);
        if (soonest <= 0) return 0;
    }
    return soonest;
}

bool Node::hasAction(const Action* action) const
{
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [action](const RunningAction& r) { return r.action.get() == action; });
}

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // Off the stage the action only waits here, unstarted, until startPendingActions() reaches it.
    m_actions.push_back({Ref<Action>(action), false});
    if (m_running) {
        m_actions.back().started = true;
        action->startWithTarget(this);
        updateTicking();
    }
    return action;
}

void Node::startPendingActions()
{
    // startWithTarget may run further actions on this node: index, not iterators.
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].started) continue;
        // Marked before the start, so a nested pass cannot start it twice; the local Ref stays
        // valid if the vector reallocates.
        m_actions[i].started = true;
        Ref<Action> action = m_actions[i].action;
        action->startWithTarget(this);
    }
}

void Node::stopAction(Action* action)
{
    auto it = std::find_if(m_actions.begin(), m_actions.end(),
                           [action](const RunningAction& r) { return r.action.get() == action; });
    if (it == m_actions.end()) return;
    // Erasing may drop the last reference, and stop() still has to run on a live action.
    Ref<Action> hold = it->action;
    m_actions.erase(it);
    hold->stop();
    updateTicking();
}

void Node::stopAllActions()
{
    std::vector<RunningAction> stopped;
    // Emptied first, so an action that stop() adds to m_actions is neither lost nor stopped by
    // this loop.
    stopped.swap(m_actions);
    for (auto& r : stopped)
        if (r.started) r.action->stop();
    updateTicking();
}

void Node::schedule(std::function<void(float)> call, float interval)
{
    if (!call) return;
    // A negative interval becomes 0, which means a call on each step.
    m_scheduled.push_back({std::move(call), std::max(0.0f, interval), 0});
    updateTicking();
}

void Node::unscheduleAll()
{
    m_scheduled.clear();
    updateTicking();
}

void Node::advanceActions(float dt)
{
    Ref<Node> hold(this);
    // Actions run by call-backs during this step wait for the next frame.
    std::vector<Ref<Action>> actions;
    for (const auto& r : m_actions)
        if (r.started) actions.push_back(r.action);
    for (auto& action : actions) {
        if (!hasAction(action.get())) continue; // stopped by an earlier one
        action->step(dt);
        // step() may itself have stopped the action, so its place is looked up afresh before it is
        // erased.
        if (action->isDone() && hasAction(action.get())) {
            auto it = std::find_if(m_actions.begin(), m_actions.end(),
                                   [&](const RunningAction& r) { return r.action == action; });
            m_actions.erase(it);
            action->stop();
        }
    }

    const std::size_t scheduledNow = m_scheduled.size();
    // The count is fixed beforehand so that calls added here wait a step; the second test covers a
    // call that clears the list.
    for (std::size_t i = 0; i < scheduledNow && i < m_scheduled.size(); ++i) {
        Scheduled& s = m_scheduled[i];
        s.elapsed += dt;
        if (s.interval > 0 && s.elapsed + 1e-5f < s.interval) continue; // summed float steps
        const float elapsed = s.elapsed;
        // The remainder carries over, and an entry is called at most once a step: with interval
        // 0.5, a dt of 1.2 passes 0.5 and leaves 0.7, so the next step calls again.
        s.elapsed = s.interval > 0 ? s.elapsed - s.interval : 0;
        auto call = s.call; // the call may unschedule everything
        call(s.interval > 0 ? s.interval : elapsed);
    }
    updateTicking();
}

} // namespace engine
