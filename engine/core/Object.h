// Reference-counted base of every engine object, the autorelease pool,
// strong and weak handles, and call-back binding.
//
// Contents:
//   Object          intrusive count (retained and released only by Ref and
//                   the pool), autorelease
//   AutoreleasePool objects autoreleased this frame; drained once a frame
//   Ref<T>, makeRef strong handle (retains while it holds)
//   WeakRef<T>      weak handle: null once the object is gone
//   bind<&C::m>(c)  a call-back to c->m, type-checked, holding c weakly
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Node;
class AutoreleasePool;
template <class T>
class Ref;
template <class T, class... Args>
Ref<T> makeRef(Args&&... args);

// An object with an intrusive reference count. A new object has count 1,
// owned by its creator; autorelease() hands that reference to the pool, which
// releases it when the frame ends, or a Ref adopts it (makeRef). Containers and
// parents hold what they keep in Refs: counting is done only by Ref and the
// pool, so every reference taken is given back by a destructor.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Moves one reference to the current autorelease pool; returns this.
    Object* autorelease();
    // The number of references held now.
    int referenceCount() const { return m_references; }

    // Shared flag that turns false when this object is destroyed (weak handles).
    const std::shared_ptr<bool>& aliveFlag();

private:
    template <class T>
    friend class Ref;
    friend class AutoreleasePool;

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();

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
// Ref(raw) retains (the object stays owned elsewhere as well); makeRef<T>()
// makes a new object whose first reference the handle takes over. Either way
// the handle releases on reset or destruction. The
// raw-pointer constructor is explicit so that an ownership step is always
// written out. Moving, also into a handle of a base class, hands the
// reference over without counting.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* object) : m_object(object) { if (m_object) counted()->retain(); }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // A handle to a derived object.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~Ref() { if (m_object) counted()->release(); }
    Ref& operator=(Ref other) noexcept { std::swap(m_object, other.m_object); return *this; }

    // Drops the reference (if any) and holds `object` (retained) instead.
    void reset(T* object = nullptr) { *this = Ref(object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Ref& other) const = default;

private:
    template <class U>
    friend class Ref;
    template <class U, class... Args>
    friend Ref<U> makeRef(Args&&... args);

    // Takes over the first reference of a new object; adds none.
    static Ref adopt(T* object)
    {
        Ref ref;
        ref.m_object = object;
        return ref;
    }
    Object* counted() const { return m_object; }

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

// A call-back taking the sending object (menus), and one taking the node
// that runs it (actions, the enter and leave call-backs of layers).
using Callback = std::function<void(Object* sender)>;
using NodeCallback = std::function<void(Node* node)>;

namespace detail {

// Calls `call(object)` while the weakly held target is alive; the object is
// held for the call, which may drop its last other reference.
template <class T, class Call>
void callAlive(const WeakRef<T>& target, Call&& call)
{
    if (T* object = target.get()) {
        Ref<T> hold(object);
        call(object);
    }
}

} // namespace detail

// bind<&Class::method>(object): a call-back that calls object->method, held
// weakly (once the object is destroyed the call-back does nothing). The
// method takes nothing, the sender (Object*) or the node (Node*); a method
// that cannot be called on `object` with one of those does not compile. A
// method taking nothing or the sender gives a Callback; one taking the node,
// a NodeCallback.
template <auto Method, class T>
auto bind(T* object)
{
    using M = decltype(Method);
    static_assert(std::is_member_function_pointer_v<M>, "bind takes a member function: bind<&Class::method>(object)");
    static_assert(std::is_base_of_v<Object, T>, "the target of a call-back must be an engine object");
    static_assert(std::is_invocable_v<M, T*> || std::is_invocable_v<M, T*, Object*>
                      || std::is_invocable_v<M, T*, Node*>,
                  "the handler is not a member function of the target's class taking (), (Object*) or (Node*)");
    WeakRef<T> target(object);
    if constexpr (std::is_invocable_v<M, T*>) {
        return Callback([target](Object*) { detail::callAlive(target, [](T* o) { (o->*Method)(); }); });
    } else if constexpr (std::is_invocable_v<M, T*, Object*>) {
        return Callback(
            [target](Object* sender) { detail::callAlive(target, [sender](T* o) { (o->*Method)(sender); }); });
    } else if constexpr (std::is_invocable_v<M, T*, Node*>) {
        return NodeCallback(
            [target](Node* node) { detail::callAlive(target, [node](T* o) { (o->*Method)(node); }); });
    } else {
        return Callback(); // refused by the assertion above
    }
}

} // namespace engine
