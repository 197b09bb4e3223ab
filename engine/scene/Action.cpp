// Actions: the bases, the interval actions, call-backs, sequence, spawn,
// repeat and frame animation.
#include "engine/scene/Action.h"

#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <limits>

namespace engine {

namespace {

// Frame time steps are summed in floats: an action whose elapsed time falls
// short of its duration by less than this is done.
constexpr float kTimeEpsilon = 1e-5f;

// Makes an action, sets it up through init and autoreleases it, so a caller that wants to keep it
// must retain it. Null when memory runs out, and init is then not called.
template <class T, class Init>
T* makeAction(Init&& init)
{
    auto* action = new (std::nothrow) T();
    if (!action) return nullptr;
    init(*action);
    action->autorelease();
    return action;
}

// Time an action did not use in its last step (0 for instant actions, which
// use none of it and pass all of it on).
float leftover(const FiniteTimeAction& action, float given)
{
    // An interval of 0.5 s that has reached 0.55 s leaves 0.05 s. The max matters because isDone
    // accepts an elapsed time slightly short of the duration, which would give a negative rest.
    if (auto* interval = dynamic_cast<const ActionInterval*>(&action))
        return std::max(0.0f, interval->getElapsed() - interval->getDuration());
    return given;
}

Vec2 lerp(Vec2 from, Vec2 to, float t)
{
    return from + (to - from) * t;
}

} // namespace

// --- Bases ----------------------------------------------------------------

void Action::startWithTarget(Node* target)
{
    m_target = target;
}

void Action::stop()
{
    // A null target is also how step and update see that the action was stopped.
    m_target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

bool ActionInterval::initWithDuration(float seconds)
{
    m_duration = std::max(0.0f, seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    // Starting again from 0 lets one action object be run many times, as RepeatForever does.
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    m_firstTick = false;
    m_elapsed += dt;
    // Asking isDone first avoids dividing by a zero duration and makes the last update exactly 1,
    // so actions land on their end value. Midway, 0.25 s of 0.5 s gives 0.5.
    update(isDone() ? 1.0f : std::clamp(m_elapsed / m_duration, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const
{
    return m_elapsed + kTimeEpsilon >= m_duration;
}

void ActionInstant::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    m_done = true;
    update(1.0f);
}

// --- Moves ----------------------------------------------------------------

MoveTo* MoveTo::create(float seconds, Vec2 position)
{
    return makeAction<MoveTo>([&](MoveTo& a) { a.initWithDuration(seconds); a.m_end = position; });
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create, so a move later in a sequence sets out from where the
    // earlier ones left the node.
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (m_target) m_target->setPosition(lerp(m_start, m_end, t));
}

MoveBy* MoveBy::create(float seconds, Vec2 delta)
{
    return makeAction<MoveBy>([&](MoveBy& a) { a.initWithDuration(seconds); a.m_delta = delta; });
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t)
{
    // Worked out from the start position each time, not added step by step, so rounding does not
    // build up; position changes made by others meanwhile are overwritten.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

JumpTo* JumpTo::create(float seconds, Vec2 position, float height, int jumps)
{
    return makeAction<JumpTo>([&](JumpTo& a) {
        a.initWithDuration(seconds);
        a.m_end = position;
        a.m_height = height;
        a.m_jumps = std::max(1, jumps);
    });
}

void JumpTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpTo::update(float t)
{
    if (!m_target) return;
    // f is the progress within the current jump. With 2 jumps, t = 0.25 gives f = 0.5 and 4 * 0.5
    // * 0.5 = 1, the full height; t = 0.5 and t = 1 give f = 0, back on the straight line.
    const float f = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    const Vec2 base = lerp(m_start, m_end, t);
    m_target->setPosition(base.x, base.y + m_height * 4 * f * (1 - f));
}

// --- Opacity, scale, rotation, delay ----------------------------------------

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return makeAction<FadeTo>([&](FadeTo& a) { a.initWithDuration(seconds); a.m_to = opacity; });
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    const float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    if (m_target) m_target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float seconds)
{
    return makeAction<FadeIn>([&](FadeIn& a) { a.initWithDuration(seconds); });
}

void FadeIn::update(float t)
{
    // Runs from 0 whatever the node's opacity was, unlike FadeTo.
    if (m_target) m_target->setOpacity(static_cast<std::uint8_t>(std::lround(255 * t)));
}

FadeOut* FadeOut::create(float seconds)
{
    return makeAction<FadeOut>([&](FadeOut& a) { a.initWithDuration(seconds); });
}

void FadeOut::update(float t)
{
    // Likewise starts from full opacity: t = 0.25 gives 191.25, set as 191.
    if (m_target) m_target->setOpacity(static_cast<std::uint8_t>(std::lround(255 * (1 - t))));
}

ScaleTo* ScaleTo::create(float seconds, float scale)
{
    return makeAction<ScaleTo>([&](ScaleTo& a) { a.initWithDuration(seconds); a.m_end = scale; });
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Kept apart since the node may be stretched: from 1 and 2 towards 3, halfway is 2 and 2.5.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!m_target) return;
    m_target->setScaleX(m_startX + (m_end - m_startX) * t);
    m_target->setScaleY(m_startY + (m_end - m_startY) * t);
}

RotateBy* RotateBy::create(float seconds, float degrees)
{
    return makeAction<RotateBy>([&](RotateBy& a) { a.initWithDuration(seconds); a.m_delta = degrees; });
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

DelayTime* DelayTime::create(float seconds)
{
    return makeAction<DelayTime>([&](DelayTime& a) { a.initWithDuration(seconds); });
}

float DelayTime::timeToNextChange() const
{
    // Nothing changes until the delay ends: 0.5 s into 2 s, that is 1.5 s away.
    return std::max(0.0f, m_duration - m_elapsed);
}

// --- Call-backs -------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void(Node*)> call)
{
    return makeAction<CallFunc>([&](CallFunc& a) { a.m_call = std::move(call); });
}

void CallFunc::update(float)
{
    if (!m_call || !m_target) return;
    // The call may remove the node and stop this action: both stay alive.
    Ref<Node> node(m_target);
    Ref<CallFunc> self(this);
    auto call = m_call;
    call(node.get());
}

// --- Sequence and spawn -----------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return makeAction<Sequence>([&](Sequence& s) {
        float total = 0;
        for (FiniteTimeAction* a : actions) {
            // Nulls are skipped here, whereas in the variadic form a null ends the list.
            if (!a) continue;
            s.m_actions.emplace_back(a);
            total += a->getDuration();
        }
        s.initWithDuration(total);
    });
}

// The arguments must end with a null pointer, the only mark that stops the loop; a null `first`
// gives an empty sequence.
Sequence* Sequence::create(FiniteTimeAction* first, ...)
{
    Sequence* sequence = create(std::initializer_list<FiniteTimeAction*>{});
    if (!sequence) return nullptr;
    va_list args;
    va_start(args, first);
    float total = 0;
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) {
        sequence->m_actions.emplace_back(a);
        total += a->getDuration();
    }
    va_end(args);
    sequence->initWithDuration(total);
    return sequence;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_started = !m_actions.empty();
    if (m_started) m_actions[0]->startWithTarget(target);
}

void Sequence::step(float dt)
{
    if (!m_target) return;
    // A call-back may drop the last reference to this sequence; self keeps it alive until step
    // returns.
    Ref<Sequence> self(this);
    Node* target = m_target;
    m_elapsed += dt;
    float remaining = dt;
    // One long step can finish several actions: 0.7 s given to a fresh 0.5 s action leaves 0.2 s
    // for the next. An instant action passes the whole rest on, and the next is stepped even with
    // 0 left, so call-backs run in the frame they come due.
    while (m_current < m_actions.size()) {
        Ref<FiniteTimeAction> action = m_actions[m_current];
        action->step(remaining);
        if (!m_target) return; // stopped from inside a call-back
        if (!action->isDone()) return;
        remaining = leftover(*action, remaining);
        action->stop();
        if (++m_current < m_actions.size()) m_actions[m_current]->startWithTarget(target);
    }
}

bool Sequence::isDone() const
{
    // Counts actions, not time, so instant ones at the end are not left out; an empty sequence is
    // done at once.
    return m_current >= m_actions.size();
}

float Sequence::timeToNextChange() const
{
    return m_current < m_actions.size() ? m_actions[m_current]->timeToNextChange() : 0.0f;
}

void Sequence::stop()
{
    // Just the current action can be running: earlier ones were stopped as they ended and later
    // ones have not started.
    if (m_started && m_current < m_actions.size() && m_actions[m_current]->getTarget())
        m_actions[m_current]->stop();
    m_started = false;
    ActionInterval::stop();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return makeAction<Spawn>([&](Spawn& s) {
        float longest = 0;
        for (FiniteTimeAction* a : actions) {
            if (!a) continue;
            s.m_actions.emplace_back(a);
            // Lasts as long as its longest action: 0.5 s and 2 s make 2 s.
            longest = std::max(longest, a->getDuration());
        }
        s.initWithDuration(longest);
    });
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::step(float dt)
{
    if (!m_target) return;
    Ref<Spawn> self(this);
    m_elapsed += dt;
    for (auto& a : m_actions) {
        if (a->isDone()) continue;
        Ref<FiniteTimeAction> action = a;
        action->step(dt);
        // A call-back stopped this spawn, so the remaining actions must not run on.
        if (!m_target) return;
    }
}

bool Spawn::isDone() const
{
    return std::all_of(m_actions.begin(), m_actions.end(), [](const auto& a) { return a->isDone(); });
}

float Spawn::timeToNextChange() const
{
    float soonest = std::numeric_limits<float>::infinity();
    for (const auto& a : m_actions)
        if (!a->isDone()) soonest = std::min(soonest, a->timeToNextChange());
    // Infinity means no action is still running, and is turned into 0.
    return std::isinf(soonest) ? 0.0f : soonest;
}

void Spawn::stop()
{
    for (auto& a : m_actions)
        if (a->getTarget()) a->stop();
    ActionInterval::stop();
}

// --- Repeat -----------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    // Refusing null here lets the other methods use m_inner unchecked.
    if (!action) return nullptr;
    return makeAction<RepeatForever>([&](RepeatForever& r) { r.m_inner.reset(action); });
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    if (!m_target) return;
    Ref<RepeatForever> self(this);
    Node* target = m_target;
    m_inner->step(dt);
    if (!m_target || !m_inner->isDone()) return;
    // Must be read before startWithTarget, which sets the elapsed time to 0. A 1 s action at 0.95
    // s given 0.1 s leaves 0.05 s for the next round, so loops keep time.
    const float rest = leftover(*m_inner, dt);
    m_inner->stop();
    m_inner->startWithTarget(target);
    // At most one restart a frame, so a zero-length action cannot spin.
    if (rest > 0) m_inner->step(rest);
}

float RepeatForever::timeToNextChange() const
{
    return m_inner->timeToNextChange();
}

// --- Frame animation --------------------------------------------------------

Animate* Animate::create(Animation* animation)
{
    if (!animation) return nullptr;
    return makeAction<Animate>([&](Animate& a) {
        a.initWithDuration(animation->getDuration());
        a.m_animation.reset(animation);
    });
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Held by reference so the texture is still there to restore even if nothing else keeps it;
    // null when the target is no sprite.
    m_originalTexture = Ref<Object>(sprite ? sprite->getTexture() : nullptr);
    // No frame has this index, so the first update sets a texture.
    m_lastFrame = -1;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->frames();
    if (!sprite || frames.empty()) return;
    // With 4 frames, t = 0.5 gives frame 2, and t = 1 would give 4, which the clamp brings back to
    // 3.
    const int count = static_cast<int>(frames.size());
    // Frame i shows from i delays on; the small bias keeps summed frame
    // steps that land a hair short of a boundary on the right frame.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (index == m_lastFrame) return;
    m_lastFrame = index;
    sprite->setTexture(frames[static_cast<std::size_t>(index)].get());
}

float Animate::timeToNextChange() const
{
    const int count = static_cast<int>(m_animation->frames().size());
    // Before its first step nothing is shown yet.
    if (m_lastFrame < 0 || count == 0) return 0.0f;
    // The end of the frame on show. With 4 frames over 2 s and frame 1 showing, that is 2 * 2 / 4
    // = 1 s; at 0.7 s elapsed, 0.3 s remain. The last frame runs to the end.
    const float next = m_lastFrame + 1 < count ? m_duration * static_cast<float>(m_lastFrame + 1) / static_cast<float>(count)
                                               : m_duration;
    return std::max(0.0f, next - m_elapsed);
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite && m_animation->getRestoreOriginalFrame() && m_originalTexture)
        sprite->setTexture(static_cast<Texture*>(m_originalTexture.get()));
    m_originalTexture = Ref<Object>();
    // Comes last, since it clears m_target, which the cast to Sprite above needs.
    ActionInterval::stop();
}

} // namespace engine
