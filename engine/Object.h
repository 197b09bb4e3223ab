// Reference-counted base of every engine object, the autorelease pool,
// strong and weak handles, and call-back binding.
//
// Contents:
//   Object          intrusive count: retain, release, autorelease
//   AutoreleasePool objects autoreleased this frame; drained once a frame
//   Ref<T>          strong handle (retains while it holds)
//   WeakRef<T>      weak handle: null once the object is gone
//   MenuHandler, CallFuncHandler, CallFuncNHandler   member-function call-backs
//   Callback / bindCallback   call-backs that skip a target that is gone
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Node;

// An object with an intrusive reference count. A new object has count 1,
// owned by its creator; autorelease() hands that reference to the pool, which
// releases it when the frame ends. Containers and parents retain what they hold.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Moves one reference to the current autorelease pool; returns this.
    Object* autorelease();
    // The number of references held now.
    int referenceCount() const { return m_references; }

    // Shared flag that turns false when this object is destroyed (weak handles).
    const std::shared_ptr<bool>& aliveFlag();

private:
    int m_references = 1;
    std::shared_ptr<bool> m_alive;
};

// Objects autoreleased since the last drain. The director drains it once per
// frame, after drawing; tests may drain it themselves.
class AutoreleasePool {
public:
    static void add(Object* object);
    // Releases every object added since the last drain (objects autoreleased
    // while draining are kept for the next drain).
    static void drain();
    // Number of objects waiting for the next drain.
    static std::size_t pending();
};

// Two-phase creation: `new (std::nothrow) T()`, then `init()`; on success the
// object is autoreleased and returned, on failure deleted and null returned.
template <class T>
T* createAutoreleased()
{
    T* object = new (std::nothrow) T();
    if (object && object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Two-phase creation with a set-up of T's own: `new (std::nothrow) T()`, then
// `(object->*init)(args...)`; autoreleased on success, deleted (null returned)
// on failure. T is named explicitly: `init` may be a base class's member.
template <class T, class Base, class... Params, class... Args>
T* createAutoreleased(bool (Base::*init)(Params...), Args&&... args)
{
    static_assert(std::is_base_of_v<Base, T>, "the set-up must be a member of T or of its base");
    T* object = new (std::nothrow) T();
    if (object && (object->*init)(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Strong handle: holds one reference to the object while it holds it.
//
// Ref(raw) retains (the object stays owned elsewhere as well); Ref::adopt(raw)
// takes over a reference the caller owns (a fresh `new`, or one retained
// earlier) without adding one. Either way the handle releases on reset or
// destruction. The raw-pointer constructor is explicit so that an ownership
// step is always written out.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : m_object(object) { if (m_object) m_object->retain(); }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // A handle to a derived object.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { if (m_object) m_object->release(); }
    Ref& operator=(Ref other) noexcept { std::swap(m_object, other.m_object); return *this; }

    // Takes over one reference the caller owns; adds none.
    [[nodiscard]] static Ref adopt(T* object)
    {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    // Drops the reference (if any) and holds `object` (retained) instead.
    void reset(T* object = nullptr) { *this = Ref(object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Ref& other) const = default;

private:
    T* m_object = nullptr;
};

// A new T(args...) held by a handle that owns its first reference.
template <class T, class... Args>
Ref<T> makeRef(Args&&... args)
{
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

// Weak handle: answers null once the object has been destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object)
        : m_object(object), m_alive(object ? static_cast<Object*>(object)->aliveFlag() : nullptr) {}
    T* get() const
    {
        auto alive = m_alive.lock();
        return alive && *alive ? m_object : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    std::weak_ptr<bool> m_alive;
};

// Member-function call-back types on the engine object type, as menus and
// actions call them (derived member functions are cast with the macros below).
using MenuHandler = void (Object::*)(Object* sender);
using CallFuncNHandler = void (Object::*)(Node* node);
using CallFuncHandler = void (Object::*)();

#define menu_selector(method) static_cast<::engine::MenuHandler>(&method)
#define callfuncN_selector(method) static_cast<::engine::CallFuncNHandler>(&method)
#define callfunc_selector(method) static_cast<::engine::CallFuncHandler>(&method)

// A call-back taking the sending object. Call-backs made by bindCallback hold
// their target weakly: once the target is destroyed they do nothing.
using Callback = std::function<void(Object* sender)>;

Callback bindCallback(Object* target, MenuHandler handler);
Callback bindCallback(Object* target, CallFuncHandler handler);

} // namespace engine
