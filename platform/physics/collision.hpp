#pragma once
// What a body's components learn when it starts touching a solid collider.

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the other collider towards the body (up when landing on a floor).
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Negative while they overlap.
    float separation = 0.0f;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider; never null in a handler
    Rigidbody* rigidbody = nullptr; // the other collider's body, if it has one
    // The body's velocity relative to the other's, before the contact cancelled any of it.
    glm::vec3 relativeVelocity{0.0f};
    ContactPoint contact;

    // One contact point per pair: the deepest.
    int contactCount() const { return 1; }
    const ContactPoint& getContact(int) const { return contact; }
};

} // namespace platform
