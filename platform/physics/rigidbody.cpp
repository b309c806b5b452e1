/*
 * Forces gather in a single pending sum until takePendingForce hands it over. An explosion is
 * first worked out by a static function from plain values, then joins that sum through addForce.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"

#include <glm/geometric.hpp>

namespace platform {

void Rigidbody::setMass(float mass) {
    // The negated test also refuses NaN, which fails any comparison.
    if (!(mass > 0.0f)) {
        Log::warning("Rigidbody: mass must be positive; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

glm::vec3 Rigidbody::explosionForceAt(glm::vec3 centre, float force, glm::vec3 position, float radius,
                                      float upwardsModifier) {
    const float distance = glm::length(centre - position);
    if (!(radius > 0.0f) || distance >= radius) return glm::vec3(0.0f);
    // Falloff is measured to the true position, while only the direction uses the lowered one.
    // With force 100, radius 10 and distance 4 the push is 100 * (1 - 0.4) = 60.
    const glm::vec3 source = position - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = centre - source;
    const float length = glm::length(away);
    // A body exactly at the centre has no "away"; up throws it clear like any debris.
    const glm::vec3 direction = length > 0.0f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return direction * (force * (1.0f - distance / radius));
}

void Rigidbody::addExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier) {
    addForce(explosionForceAt(this->position(), force, position, radius, upwardsModifier));
}

glm::vec3 Rigidbody::takePendingForce() {
    const glm::vec3 force = pendingForce_;
    // Emptied on taking, so no force is applied twice.
    pendingForce_ = glm::vec3(0.0f);
    return force;
}

} // namespace platform
