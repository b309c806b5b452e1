#pragma once
// The world-space forms the collision code works on. Colliders describe themselves in their
// object's local space; each physics step and each query turns them into these.

#include <glm/vec3.hpp>

namespace platform {

// Axis-aligned bounds: what the broad phase sorts and sweeps.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool overlaps(const Aabb& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
               min.z <= other.max.z && other.min.z <= max.z;
    }
};

// A box under an arbitrary rotation and scale. `axes` are unit vectors; `halfExtents` are the
// half sizes along them (always positive, whatever the sign of the object's scale).
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    glm::vec3 halfExtents{0.5f};
};

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// What a collider is in the world this step: one of the two solid forms.
struct WorldShape {
    enum class Kind { box, sphere };
    Kind kind = Kind::box;
    OrientedBox box;
    Sphere sphere;
};

// `direction` is unit length; hits further than `maxDistance` along it do not count.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float maxDistance = 0.0f;
};

struct RayIntersection {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// How two solid shapes touch: `normal` points from the second shape towards the first, `depth`
// is how far the first must move along it to stop overlapping (negative: apart by that much).
struct ShapeContact {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
    float depth = 0.0f;
};

} // namespace platform
