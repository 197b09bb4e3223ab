// Ownership of engine objects: counting only through Ref and the pool, what
// each handle operation does to the count, weak handles, and bound call-backs.
#include "engine/scene/Node.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using namespace engine;

namespace {

// Sets its flag when destroyed.
class Tracked : public Object {
public:
    explicit Tracked(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Tracked() override { if (m_destroyed) *m_destroyed = true; }

    void poke() { ++pokes; }
    void pressed(Object* sender) { lastSender = sender; }
    void reached(Node* node) { lastNode = node; }
    // Drops the handle that owns this object, from inside its own call-back.
    void dropOwner() { owner->reset(); ++pokes; }

    int pokes = 0;
    Object* lastSender = nullptr;
    Node* lastNode = nullptr;
    Ref<Tracked>* owner = nullptr;

private:
    bool* m_destroyed;
};

class Derived : public Tracked {
public:
    using Tracked::Tracked;
};

template <class T>
concept CountsByHand = requires(T& object) { object.retain(); } || requires(T& object) { object.release(); };

template <class T>
concept AdoptsByHand = requires(T* object) { Ref<T>::adopt(object); };

// Counting is private to Ref and the pool, and a first reference is taken
// over only by makeRef.
static_assert(!AdoptsByHand<Tracked>);
static_assert(!CountsByHand<Object>);
static_assert(!CountsByHand<Node>);
static_assert(!CountsByHand<Tracked>);
// Objects are not copied.
static_assert(!std::is_copy_constructible_v<Object> && !std::is_copy_assignable_v<Object>);
// Taking a reference to a raw pointer is written out.
static_assert(std::is_constructible_v<Ref<Tracked>, Tracked*>);
static_assert(!std::is_convertible_v<Tracked*, Ref<Tracked>>);
// A handle converts towards the base only.
static_assert(std::is_convertible_v<Ref<Derived>, Ref<Tracked>>);
static_assert(!std::is_constructible_v<Ref<Derived>, Ref<Tracked>>);
// Moves, also converting ones, cannot fail (they do not count).
static_assert(std::is_nothrow_move_constructible_v<Ref<Tracked>>);
static_assert(std::is_nothrow_constructible_v<Ref<Tracked>, Ref<Derived>&&>);
// A bound handler gives the call-back type of its parameters.
static_assert(std::is_same_v<decltype(bind<&Tracked::poke>(std::declval<Tracked*>())), Callback>);
static_assert(std::is_same_v<decltype(bind<&Tracked::pressed>(std::declval<Derived*>())), Callback>);
static_assert(std::is_same_v<decltype(bind<&Tracked::reached>(std::declval<Tracked*>())), NodeCallback>);

TEST(Ownership, MakeRefOwnsTheOnlyReference)
{
    bool destroyed = false;
    {
        Ref<Tracked> held = makeRef<Tracked>(&destroyed);
        EXPECT_EQ(held->referenceCount(), 1);
    }
    EXPECT_TRUE(destroyed);
}

TEST(Ownership, CopiesCountAndMovesHandOver)
{
    bool destroyed = false;
    Ref<Derived> derived = makeRef<Derived>(&destroyed);
    Derived* object = derived.get();

    Ref<Tracked> copy(derived);
    EXPECT_EQ(object->referenceCount(), 2);
    copy.reset();
    EXPECT_EQ(object->referenceCount(), 1);

    Ref<Tracked> moved(std::move(derived));
    EXPECT_FALSE(derived);
    EXPECT_EQ(moved.get(), object);
    EXPECT_EQ(object->referenceCount(), 1);

    Ref<Tracked> assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(object->referenceCount(), 1);
    EXPECT_FALSE(destroyed);
    assigned.reset();
    EXPECT_TRUE(destroyed);
}

TEST(Ownership, ThePoolReleasesWhatNoHandleKeeps)
{
    bool keptDestroyed = false, droppedDestroyed = false;
    AutoreleasePool::drain();
    Ref<Tracked> kept(static_cast<Tracked*>((new Tracked(&keptDestroyed))->autorelease()));
    (new Tracked(&droppedDestroyed))->autorelease();
    EXPECT_EQ(AutoreleasePool::pending(), 2u);
    AutoreleasePool::drain();
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->referenceCount(), 1);
}

TEST(Ownership, WeakHandlesTurnNullWithTheObject)
{
    Ref<Tracked> strong = makeRef<Tracked>();
    WeakRef<Tracked> weak(strong.get());
    EXPECT_EQ(weak.get(), strong.get());
    EXPECT_EQ(strong->referenceCount(), 1);
    strong.reset();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(BoundCallbacks, PassTheirArgumentAndSkipATargetThatIsGone)
{
    Ref<Derived> target = makeRef<Derived>();
    Object* sender = target.get();
    Callback poke = bind<&Tracked::poke>(target.get());
    Callback press = bind<&Tracked::pressed>(target.get());
    NodeCallback reach = bind<&Tracked::reached>(target.get());
    EXPECT_EQ(target->referenceCount(), 1);

    poke(nullptr);
    press(sender);
    Node* node = Node::create();
    reach(node);
    EXPECT_EQ(target->pokes, 1);
    EXPECT_EQ(target->lastSender, sender);
    EXPECT_EQ(target->lastNode, node);

    target.reset();
    poke(nullptr);
    press(nullptr);
    reach(nullptr);
    AutoreleasePool::drain();
}

TEST(BoundCallbacks, HoldTheTargetForTheCall)
{
    bool destroyed = false;
    Ref<Tracked> owner = makeRef<Tracked>(&destroyed);
    owner->owner = &owner;
    Callback drop = bind<&Tracked::dropOwner>(owner.get());
    drop(nullptr); // the handler drops the last reference and then writes to itself
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(owner);
}

} // namespace
