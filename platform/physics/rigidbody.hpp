#pragma once
// A body the physics step moves. Kinematic bodies move only when code moves their transform (the
// bouncing ball); the others fall under gravity, carry their velocity and spin, and are pushed
// out of the solid colliders they run into (a falling ball, glass shards).

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"

#include <glm/vec3.hpp>

namespace platform {

class Rigidbody : public Component, public Tracked<Rigidbody> {
  public:
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity) { useGravity_ = gravity; }
    float mass() const { return mass_; }
    // Mass only scales forces; a non-positive mass is refused (it would make forces infinite).
    void setMass(float mass);

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 velocity) { velocity_ = velocity; }
    // Radians per second about a world axis.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(glm::vec3 spin) { angularVelocity_ = spin; }

    // The body's centre: its object's world position.
    glm::vec3 position() const;

    // A force acting over the next fixed step (velocity changes by force / mass x step).
    void addForce(glm::vec3 force) { pendingForce_ += force; }
    // A push away from `position`, strongest there and falling off linearly to nothing at
    // `radius`. `upwardsModifier` lowers the point the push comes from, so bodies lift more.
    void addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f);
    // The force such an explosion puts on a body centred at `centre`.
    static glm::vec3 explosionForceAt(glm::vec3 centre, float force, glm::vec3 position, float radius,
                                      float upwardsModifier);

    // Used by the physics step.
    glm::vec3 takePendingForce();

  private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
};

} // namespace platform
