/*
 * Counts references, clears the flag that weak handles check, and parks autoreleased objects in
 * one shared list until drain() releases them.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

Object::~Object()
{
    if (m_alive) *m_alive = false;
}

void Object::retain()
{
    ++m_references;
}

void Object::release()
{
    if (--m_references == 0) delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

const std::shared_ptr<bool>& Object::aliveFlag()
{
    // Made on first request, so an object without weak handles costs no extra allocation.
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

namespace {

std::vector<Object*>& poolObjects()
{
    static std::vector<Object*> objects;
    return objects;
}

} // namespace

void AutoreleasePool::add(Object* object)
{
    if (object) poolObjects().push_back(object);
}

void AutoreleasePool::drain()
{
    // Objects autoreleased by destructors run here land in the fresh list,
    // for the next drain.
    std::vector<Object*> draining;
    // Swapping first keeps the loop valid when a destructor calls add().
    draining.swap(poolObjects());
    // An object added twice is released twice, one reference for each add().
    for (Object* object : draining) object->release();
}

std::size_t AutoreleasePool::pending()
{
    return poolObjects().size();
}

} // namespace engine
