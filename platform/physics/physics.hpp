#pragma once
// Queries on the colliders as they stand now. They see enabled colliders of active objects,
// triggers included, on the layers of `layerMask`.

#include "platform/physics/layerMask.hpp"
#include "platform/physics/raycastHit.hpp"

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace platform {

class Collider;

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // True when the ray hits something within `maxDistance`; `hit` (if given) gets the nearest.
    // A zero direction hits nothing; a ray starting inside a collider does not hit that collider.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kEverything, RaycastHit* hit = nullptr);
    // Every collider touching the sphere, in no particular order.
    static std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius,
                                                int layerMask = LayerMask::kEverything);

    static glm::vec3 gravity() { return gravity_; }
    static void setGravity(glm::vec3 gravity) { gravity_ = gravity; }

    // Whether the collider takes part in contacts and queries now.
    static bool isLive(const Collider& collider);

  private:
    static inline glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

} // namespace platform
