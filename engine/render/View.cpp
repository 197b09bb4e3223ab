/*
 * Passes the host's touches and keys on to the director's queue, in the order they come and with
 * coordinates unchanged, so a handler returns before the scene has seen the input.
 */
#include "engine/render/View.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"

namespace engine {

View* View::shared()
{
    return &Context::current().view();
}

void View::setFrameSize(float width, float height)
{
    // Only records the size; the render device is not told of it.
    m_frameSize = Size(width, height);
}

void View::handleTouchBegan(int id, float x, float y)
{
    Director::instance()->queueTouch(Director::TouchPhase::Began, id, {x, y});
}

void View::handleTouchMoved(int id, float x, float y)
{
    Director::instance()->queueTouch(Director::TouchPhase::Moved, id, {x, y});
}

void View::handleTouchEnded(int id, float x, float y)
{
    Director::instance()->queueTouch(Director::TouchPhase::Ended, id, {x, y});
}

void View::handleTouchCancelled(int id, float x, float y)
{
    Director::instance()->queueTouch(Director::TouchPhase::Cancelled, id, {x, y});
}

void View::handleKey(Key key)
{
    Director::instance()->queueKey(key);
}

} // namespace engine
