// Named notifications with an optional object.
#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    // The current context's (engine/core/Context.h).
    static NotificationCenter* shared();

    using Observer = std::function<void(Object* object)>;
    // Returns an id for removeObserver.
    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int id);
    // Calls every observer of `name` (observers added during the post are not called).
    void postNotification(const std::string& name, Object* object = nullptr);

private:
    struct Entry {
        int id;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

} // namespace engine
