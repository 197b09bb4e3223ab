// An engine array: an ordered list that retains every object it holds.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

namespace engine {

// Ordered, retaining container of engine objects. Itself an engine object, so
// it can be owned by reference count (create() returns it autoreleased).
template <class T = Object>
class Array : public Object {
public:
    // A new, empty, autoreleased array.
    static Array* create() { return createAutoreleased<Array>(); }
    bool init() { return true; }

    // Appends and retains.
    void addObject(T* object) { m_items.emplace_back(object); }
    // Removes the first occurrence, releasing it.
    void removeObject(T* object)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->get() == object) { m_items.erase(it); return; }
    }
    // Releases everything.
    void removeAllObjects() { m_items.clear(); }

    std::size_t count() const { return m_items.size(); }
    T* objectAtIndex(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    T* lastObject() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    bool containsObject(T* object) const
    {
        for (const auto& item : m_items)
            if (item.get() == object) return true;
        return false;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Ref<T>> m_items;
};

} // namespace engine
