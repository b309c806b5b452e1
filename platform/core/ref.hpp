#pragma once
// Ref<T>: a weak handle to a game object or component. It reads null once its target has been
// destroyed, so fields that point at other objects of the scene never dangle.
//
//   Ref<Ball> ball{*someBall};
//   if (ball) ball->jump();        // or: if (Ball* b = ball.get()) ...
//
// T may be incomplete where a Ref<T> member is declared; it must be complete where it is read.

#include "platform/core/object.hpp"

#include <cstdint>
#include <type_traits>

namespace platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) { assign(&target); }
    Ref(T* target) {
        if (target) assign(target);
    }
    // A Ref to a derived class converts to a Ref to its base.
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : slot_(other.slot_), generation_(other.generation_) {}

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

    void assign(T* target) {
        const Object* o = target; // T must be complete here to convert to its Object base
        slot_ = o->slot();
        generation_ = o->generation();
    }

    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

template <class T>
Ref(T&) -> Ref<T>;
template <class T>
Ref(T*) -> Ref<T>;

} // namespace platform
