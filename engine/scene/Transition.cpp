// Scene transitions. The director advances the running transition each
// frame and hands over to its new scene once it has finished; the old and
// new scenes are not children of the transition, which draws them itself.
#include "engine/scene/Transition.h"

#include "engine/scene/Director.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Summed frame steps may fall a hair short of the duration.
constexpr float kTimeEpsilon = 1e-5f;

} // namespace

bool TransitionScene::initWithDuration(float seconds, Scene* in)
{
    if (!in || !Scene::init()) return false;
    m_in.reset(in);
    m_duration = std::max(0.0f, seconds);
    return true;
}

float TransitionScene::progress() const
{
    // A duration of 0 counts as complete at once, which also avoids dividing by zero.
    if (m_finished || m_duration <= 0) return 1.0f;
    return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // The scene running now becomes the outgoing one, unless it is this transition or the incoming
    // scene, and is retained so that it can still be drawn.
    if (!m_out) {
        Scene* running = Director::instance()->getRunningScene();
        if (running != this && running != m_in.get()) m_out.reset(running);
    }
    // The new scene enters at the start of the transition, not at the hand-over, and onExit() does
    // not make it leave.
    if (!m_in->isRunning()) m_in->onEnter();
}

void TransitionScene::onExit()
{
    Scene::onExit();
}

void TransitionScene::cleanup()
{
    // Only the transition's own actions: the new scene lives on.
    Scene::cleanup();
}

void TransitionScene::advance(float dt)
{
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) m_finished = true;
}

void TransitionScene::prepareArrival(const DrawContext& parent)
{
    // Without a device the flag stays clear, so a later call can still do the work.
    if (m_arrivalPrepared || !parent.device) return;
    m_arrivalPrepared = true;
    const DrawContext self = childContext(parent);
    Ref<Scene> in = m_in;
    const Vec2 at = in->getPosition();
    // Visited at its resting place, since a slide may hold it off to the right, then put back. The
    // lambda refers to locals, so it is valid only during this call.
    in->setPosition(0, 0);
    parent.device->prepareCopies([&in, &self] { in->visit(self); });
    in->setPosition(at);
}

TransitionSlideInR* TransitionSlideInR::create(float seconds, Scene* in)
{
    return createAutoreleased<TransitionSlideInR>(&TransitionSlideInR::initWithDuration, seconds, in);
}

void TransitionSlideInR::onEnter()
{
    // Moved off the right edge before it enters, so that it does not show in its final place
    // first.
    m_in->setPosition(Director::instance()->getWinSize().width, 0);
    TransitionScene::onEnter();
}

void TransitionSlideInR::onExit()
{
    // A slide cut short would otherwise leave the scene displaced.
    m_in->setPosition(0, 0);
    TransitionScene::onExit();
}

void TransitionSlideInR::advance(float dt)
{
    TransitionScene::advance(dt);
    // Uses the time just added: at a width of 800 and progress 0.25 the scene stands at 600, and
    // at the end exactly at 0.
    m_in->setPosition(Director::instance()->getWinSize().width * (1 - progress()), 0);
}

void TransitionSlideInR::visit(const DrawContext& parent)
{
    if (!isVisible()) return;
    Ref<TransitionSlideInR> hold(this);
    const DrawContext self = childContext(parent);
    if (m_out) m_out->visit(self);
    m_in->visit(self);
}

TransitionFade* TransitionFade::create(float seconds, Scene* in, Color3B color)
{
    auto* t = createAutoreleased<TransitionFade>(&TransitionFade::initWithDuration, seconds, in);
    if (t) t->m_color = color;
    return t;
}

float TransitionFade::overlayOpacity() const
{
    // Rises to 1 at the midpoint and falls again: progress 0.25 and 0.75 both give 0.5.
    const float p = progress();
    return p < 0.5f ? p * 2 : 2 - p * 2;
}

Scene* TransitionFade::shownScene() const
{
    // The scenes change over at the midpoint, when the overlay is at its strongest and hides the
    // switch.
    return progress() < 0.5f ? m_out.get() : m_in.get();
}

void TransitionFade::visit(const DrawContext& parent)
{
    if (!isVisible()) return;
    Ref<TransitionFade> hold(this);
    const DrawContext self = childContext(parent);
    if (Scene* shown = shownScene()) shown->visit(self);
    if (!self.device) return;
    const auto alpha = static_cast<std::uint8_t>(std::lround(overlayOpacity() * 255));
    self.device->fillRect(self.transform, getContentSize(), Color4B{m_color.r, m_color.g, m_color.b, alpha});
}

} // namespace engine
