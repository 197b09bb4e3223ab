/*
 * Keeps observers in one list and calls those whose name equals the posted one, in order of
 * registration. Ids count up and are not reused, so a post can note ids first and look each one up
 * again just before calling it.
 */
#include "engine/services/NotificationCenter.h"

#include "engine/core/Context.h"

namespace engine {

NotificationCenter* NotificationCenter::shared()
{
    return &Context::current().notifications();
}

int NotificationCenter::addObserver(const std::string& name, Observer observer)
{
    const int id = m_nextId++;
    m_entries.push_back({id, name, std::move(observer)});
    return id;
}

void NotificationCenter::removeObserver(int id)
{
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::postNotification(const std::string& name, Object* object)
{
    // Observers added during the post are not called; removed ones are skipped.
    std::vector<int> ids;
    for (const Entry& e : m_entries)
        if (e.name == name) ids.push_back(e.id);
    Ref<Object> hold(object);
    for (int id : ids) {
        for (const Entry& e : m_entries) {
            if (e.id != id) continue;
            Observer call = e.observer; // the observer may remove itself
            call(object);
            // The search must end here: the call may have changed m_entries and invalidated this
            // loop's iterator.
            break;
        }
    }
}

} // namespace engine
