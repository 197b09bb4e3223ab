/*
 * Keeps a layer as large as the window and matches its entries in the touch and keypad dispatchers
 * to its time on the stage. The enabled flags hold what the caller asked for, the registered flags
 * what was actually added, so input switched on before the layer enters is only remembered until
 * onEnter. While the layer runs the setters act at once. onExit withdraws both entries but leaves
 * the enabled flags set for the next entry.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance()->getWinSize());
    return true;
}

void Layer::windowResized(Size window)
{
    setContentSize(window);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    } else if (m_touchRegistered) {
        Director::instance()->touchDispatcher().removeDelegate(this);
        m_touchRegistered = false;
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::instance()->keypadDispatcher().addDelegate(this);
        m_keypadRegistered = true;
    } else if (m_keypadRegistered) {
        Director::instance()->keypadDispatcher().removeDelegate(this);
        m_keypadRegistered = false;
    }
}

void Layer::registerWithTouchDispatcher()
{
    Director::instance()->touchDispatcher().addTargetedDelegate(this, 0, false);
}

void Layer::onEnter()
{
    // The registered check prevents a second entry if input was already added. isRunning() turns
    // true in Node::onEnter below, after this step.
    if (m_touchEnabled && !m_touchRegistered) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
    if (m_keypadEnabled && !m_keypadRegistered) {
        Director::instance()->keypadDispatcher().addDelegate(this);
        m_keypadRegistered = true;
    }
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchRegistered) {
        Director::instance()->touchDispatcher().removeDelegate(this);
        m_touchRegistered = false;
    }
    if (m_keypadRegistered) {
        Director::instance()->keypadDispatcher().removeDelegate(this);
        m_keypadRegistered = false;
    }
    Node::onExit();
}

} // namespace engine
