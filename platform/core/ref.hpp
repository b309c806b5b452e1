#pragma once
// Ref<T>: a weak handle to a game object or component. It reads null once its target has been
// destroyed, so fields that point at other objects of the scene never dangle.
//
//   Ref<Ball> ball{*someBall};
//   if (ball) ball->jump();        // or: if (Ball* b = ball.get()) ...
//
// T may be incomplete where a Ref<T> member is declared; it must be complete where it is read.
// A component's Ref fields can be listed without code in the component (see componentType.hpp).

#include "platform/core/componentType.hpp"
#include "platform/core/object.hpp"

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace platform {

template <class T>
class Ref {
  public:
    // Copies stay trivial: only these constructors tell a scan for fields (componentType.hpp).
    Ref() { noteConstructed(); }
    Ref(std::nullptr_t) { noteConstructed(); }
    Ref(T& target) {
        noteConstructed();
        assign(&target);
    }
    Ref(T* target) {
        noteConstructed();
        if (target) assign(target);
    }
    // A Ref to a derived class converts to a Ref to its base.
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : slot_(other.slot_), generation_(other.generation_) {
        noteConstructed();
    }

    T* get() const {
        const auto& slots = detail::objectRegistry.slots;
        if (slot_ < slots.size() && slots[slot_].generation == generation_)
            return static_cast<T*>(slots[slot_].object);
        return nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    // Two Refs are equal when they name the same issued slot (two dead Refs to different objects
    // stay different, as their targets were).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

  private:
    template <class U>
    friend class Ref;

    template <class U>
    friend class RefList;

    // The target as an Object, which needs no complete T.
    const Object* target() const {
        const auto& slots = detail::objectRegistry.slots;
        if (slot_ < slots.size() && slots[slot_].generation == generation_) return slots[slot_].object;
        return nullptr;
    }
    static void readTarget(const void* field, std::vector<const Object*>& targets) {
        targets.push_back(static_cast<const Ref*>(field)->target());
    }
    void noteConstructed() { detail::noteRefConstructed(this, &readTarget); }

    void assign(T* target) {
        const Object* o = target; // T must be complete here to convert to its Object base
        slot_ = o->slot();
        generation_ = o->generation();
    }

    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

// A list of Refs as a component field: a std::vector whose targets the scene outline lists too
// (the elements of a plain std::vector member live outside the component, where no scan sees them).
template <class T>
class RefList : public std::vector<Ref<T>> {
  public:
    RefList() { detail::noteRefConstructed(this, &readTargets, true); }
    RefList(std::initializer_list<Ref<T>> refs) : std::vector<Ref<T>>(refs) {
        detail::noteRefConstructed(this, &readTargets, true);
    }
    RefList(const RefList&) = default;
    RefList(RefList&&) noexcept = default;
    RefList& operator=(const RefList&) = default;
    RefList& operator=(RefList&&) noexcept = default;
    using std::vector<Ref<T>>::operator=;

  private:
    static void readTargets(const void* field, std::vector<const Object*>& targets) {
        for (const Ref<T>& ref : *static_cast<const RefList*>(field))
            targets.push_back(ref.target());
    }
};

// Copies of a Ref are plain copies of two numbers (it is passed in registers and copied as bytes).
static_assert(std::is_trivially_copyable_v<Ref<Object>>);

template <class T>
Ref(T&) -> Ref<T>;
template <class T>
Ref(T*) -> Ref<T>;

} // namespace platform
