/*
 * Hands out and takes back registry slots: construction reuses the slot freed last or grows the
 * table, and destruction moves the generation on so that older Refs stop matching.
 */
#include "platform/core/object.hpp"

namespace platform {

Object::Object(bool isGameObject) : isGameObject_(isGameObject) {
    auto& reg = detail::objectRegistry;
    if (reg.firstFree != UINT32_MAX) {
        slot_ = reg.firstFree;
        reg.firstFree = reg.slots[slot_].nextFree;
    } else {
        slot_ = static_cast<uint32_t>(reg.slots.size());
        reg.slots.emplace_back();
    }
    // Bound only now, because emplace_back may move the slots.
    auto& s = reg.slots[slot_];
    s.object = this;
    generation_ = s.generation;
}

Object::~Object() {
    auto& reg = detail::objectRegistry;
    auto& s = reg.slots[slot_];
    s.object = nullptr;
    // Skip 0 on wrap-around: it is the generation of a null Ref.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = reg.firstFree;
    reg.firstFree = slot_;
}

} // namespace platform
