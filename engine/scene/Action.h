// Actions: timed changes run on a node.
//
// Contents:
//   Action, FiniteTimeAction, ActionInterval, ActionInstant   the bases
//   MoveTo, MoveBy, JumpTo, FadeIn, FadeOut, FadeTo, ScaleTo, RotateBy, DelayTime
//   CallFunc (member function, with or without the node, or a function)
//   Sequence, Spawn, RepeatForever, Animate (frame animation)
//
// Actions advance by each frame's time step. An action started with
// runAction captures its start state when it first runs on the stage.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Node;
class Animation;

class Action : public Object {
public:
    // Binds to `target` and captures its start state.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state at fraction t (0..1).
    virtual void update(float t) {}
    // Seconds of steps this action can take before it may change anything
    // (at most the time it has left): 0 when any step may, as a move's does.
    // A host may sleep that long and then step it all at once.
    virtual float timeToNextChange() const { return 0; }
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;
    int m_tag = -1;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

protected:
    float m_duration = 0;
};

// An action spread over a duration; update(t) gets the fraction done.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    bool initWithDuration(float seconds);
    float m_elapsed = 0;
    bool m_firstTick = true;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

protected:
    bool m_done = false;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_end, m_start;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta, m_start;
};

// Moves to `position` along `jumps` arcs: each jump adds
// height * 4 f (1 - f) to y, f the fraction of that jump; a negative height
// bows downwards.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float seconds, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end, m_start;
    float m_height = 0;
    int m_jumps = 1;
};

// Opacity from its value at start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_to = 255, m_from = 0;
};

// Opacity 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float seconds);
    void update(float t) override;
};

// Opacity 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float seconds);
    void update(float t) override;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_startX = 1, m_startY = 1, m_end = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_start = 0, m_delta = 0;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    // The time it has left: a delay changes nothing.
    float timeToNextChange() const override;
};

// Calls a function with the node that runs the action: usually a member
// function bound with engine::bind<&Class::method>(target), which holds the
// target weakly (a target that is gone is not called).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void(Node*)> call);
    void update(float t) override;

private:
    std::function<void(Node*)> m_call;
};

// Runs actions one after the other; time left over by one goes to the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    // Null-terminated list.
    static Sequence* create(FiniteTimeAction* first, ...);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    // The running action's.
    float timeToNextChange() const override;

private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
    std::size_t m_current = 0;
    bool m_started = false;
};

// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    // The soonest of its running actions'.
    float timeToNextChange() const override;

private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // The repeated action's (its restart comes no sooner than its end).
    float timeToNextChange() const override;

private:
    Ref<ActionInterval> m_inner;
};

// Plays an animation's frames on a sprite once, leaving the last frame shown
// (the frame shown before is put back only if the animation asks for it).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The time until the next frame shows (or the animation ends).
    float timeToNextChange() const override;
    Animation* getAnimation() const { return m_animation.get(); }

private:
    Ref<Animation> m_animation;
    int m_lastFrame = -1;
    Ref<Object> m_originalTexture;
};

} // namespace engine
