#pragma once
// The common base of game objects and components: each one holds a slot in the process-wide
// object registry, and a Ref<T> names that slot plus the generation it was issued at. When an
// object is destroyed its slot's generation moves on, so every Ref to it reads null from then on
// while the slot itself is reused by later objects.

#include <cstdint>
#include <vector>

namespace platform {

class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1; // 0 is never issued, so a default Ref is null
    uint32_t nextFree = 0;
};

// Kept as a plain inline global (not a function-local static) so resolving a Ref is a bounds
// check, one compare and one load, with no guard variable in the way.
struct ObjectRegistry {
    std::vector<ObjectSlot> slots;
    uint32_t firstFree = UINT32_MAX;
};

inline ObjectRegistry objectRegistry;

} // namespace detail

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // A number unique among the objects alive at the same time (slot and generation together).
    uint64_t instanceId() const { return (uint64_t(generation_) << 32) | slot_; }
    bool isGameObject() const { return isGameObject_; }

  protected:
    explicit Object(bool isGameObject);

  private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool isGameObject_ = false;
};

} // namespace platform
