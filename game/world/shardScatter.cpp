#include "game/world/shardScatter.hpp"

#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

void ShardScatter::onEnable() {
    // Once: glass breaks only once, and a group hidden and shown again must not push again.
    if (pushed_) return;
    pushed_ = true;
    applyPushForce();
}

void ShardScatter::applyPushForce() {
    const glm::vec3 centre = transform().position();
    for (Collider* collider : Physics::overlapSphere(centre, radius)) {
        if (!collider->gameObject().compareTag("Broken Glass Part")) continue;
        Rigidbody* body = collider->getComponent<Rigidbody>();
        if (!body) continue;
        body->addExplosionForce(force, centre, radius);
        collider->setEnabled(false);
    }
}

} // namespace game
