/*
 * Converts a touch's stored view points to scene points through the director at each call.
 */
#include "engine/input/Touch.h"

#include "engine/scene/Director.h"

namespace engine {

Vec2 Touch::getLocation() const
{
    return Director::instance()->viewToScene(m_view);
}

Vec2 Touch::getPreviousLocation() const
{
    return Director::instance()->viewToScene(m_previousView);
}

} // namespace engine
