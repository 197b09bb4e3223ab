/*
 * Sizes a scene from the director's window in init() and again in windowResized(), with its centre
 * as pivot but its corner as position.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance()->getWinSize());
    return true;
}

void Scene::windowResized(Size window)
{
    setContentSize(window);
}

} // namespace engine
