#include "platform/physics/physicsWorld.hpp"

#include "platform/core/exactMath.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/tracked.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/shapeQueries.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

// Solids this close still count as touching, so a body resting on or sliding along a surface
// (pushed out to exactly zero depth) keeps one contact instead of starting a new one every step.
constexpr float kContactOffset = 0.001f;

uint64_t pairKey(const Collider& a, const Collider& b) {
    const uint64_t low = std::min(a.serial(), b.serial());
    const uint64_t high = std::max(a.serial(), b.serial());
    return high << 32 | low;
}

bool stillInContact(const Collider& a, const Collider& b) {
    return Physics::isLive(a) && Physics::isLive(b);
}

// Calls `deliver` on each enabled component of `object` while the pair stays live: a handler that
// disables either collider or hides either object ends the calls for this contact.
template <class Deliver>
void callComponents(GameObject& object, const Collider& a, const Collider& b, Deliver deliver) {
    // By index: a handler may add components, which can move the list.
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (!stillInContact(a, b)) return;
        Component& component = *object.components()[i];
        if (component.isActiveAndEnabled()) deliver(component);
    }
}

} // namespace

void PhysicsWorld::fixedStep(float fixedDeltaTime) {
    integrate(fixedDeltaTime);
    gatherColliders();
    findContacts();
    reportTriggerEnters();
    reportCollisionEnters();
}

void PhysicsWorld::integrate(float dt) {
    const glm::vec3 gravity = Physics::gravity();
    for (Rigidbody* body : Tracked<Rigidbody>::all()) {
        const glm::vec3 force = body->takePendingForce();
        if (body->isKinematic() || !body->isActiveAndEnabled()) continue;
        glm::vec3 velocity = body->velocity() + force / body->mass() * dt;
        if (body->useGravity()) velocity += gravity * dt;
        body->setVelocity(velocity);
        Transform& transform = body->transform();
        transform.setPosition(transform.position() + velocity * dt);
        const glm::vec3 spin = body->angularVelocity();
        const float rate = glm::length(spin);
        if (rate > 0.0f)
            transform.setRotation(exact::angleAxis(rate * dt, spin / rate) * transform.rotation());
    }
}

Rigidbody* PhysicsWorld::bodyCarrying(const Collider& collider) const {
    if (bodyOwners_.empty()) return nullptr;
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        const GameObject* object = &t->gameObject();
        const auto found =
            std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), object,
                             [](const BodyOwner& owner, const GameObject* o) { return owner.object < o; });
        if (found != bodyOwners_.end() && found->object == object) return found->body;
    }
    return nullptr;
}

void PhysicsWorld::gatherColliders() {
    // Collider::attachedRigidbody() asks the object and its parents for the component; with a
    // few bodies among hundreds of colliders, looking the ancestors up among the bodies is far
    // cheaper than that scan for every collider every step.
    bodyOwners_.clear();
    for (Rigidbody* body : Tracked<Rigidbody>::all())
        if (body->gameObject().activeInHierarchy()) bodyOwners_.push_back({&body->gameObject(), body});
    std::sort(bodyOwners_.begin(), bodyOwners_.end(),
              [](const BodyOwner& a, const BodyOwner& b) { return a.object < b.object; });
    entries_.clear();
    sweep_.clear();
    for (Collider* collider : Tracked<Collider>::all()) {
        if (!Physics::isLive(*collider)) continue;
        Rigidbody* body = bodyCarrying(*collider);
        const bool dynamic = body != nullptr && !body->isKinematic() && body->isActiveAndEnabled();
        entries_.push_back({collider, body, collider->worldShape(), collider->isTrigger(), dynamic});
        Aabb bounds = collider->bounds();
        bounds.min -= glm::vec3(kContactOffset);
        bounds.max += glm::vec3(kContactOffset);
        sweep_.add(bounds, static_cast<uint32_t>(entries_.size() - 1));
    }
}

void PhysicsWorld::findContacts() {
    triggers_.clear();
    collisions_.clear();
    for (const SortAndSweep::Pair& pair : sweep_.overlappingPairs()) {
        Entry* first = &entries_[pair.first];
        Entry* second = &entries_[pair.second];
        // Colliders that move together never touch each other.
        if (first->body != nullptr && first->body == second->body) continue;
        if (first->trigger || second->trigger) {
            if (first->body == nullptr && second->body == nullptr) continue;
            // The objects are called in the order their colliders were made, whatever the sort did.
            if (first->collider->serial() > second->collider->serial()) std::swap(first, second);
            const ShapeContact touch = contactBetween(first->shape, second->shape);
            if (touch.depth >= 0.0f)
                triggers_.push_back({pairKey(*first->collider, *second->collider), first->collider,
                                     second->collider, touch, glm::vec3(0.0f), first->body, second->body,
                                     false});
            continue;
        }
        if (!first->dynamic && !second->dynamic) continue;
        if (!first->dynamic) std::swap(first, second);
        const ShapeContact touch = contactBetween(first->shape, second->shape);
        if (touch.depth < -kContactOffset) continue;
        const glm::vec3 otherVelocity = second->dynamic ? second->body->velocity() : glm::vec3(0.0f);
        Contact contact{
            pairKey(*first->collider, *second->collider), first->collider, second->collider, touch,
            first->body->velocity() - otherVelocity,      first->body,     second->body,     second->dynamic};
        if (touch.depth > 0.0f) separate(*first, *second, touch);
        collisions_.push_back(contact);
    }
}

void PhysicsWorld::separate(Entry& first, Entry& second, const ShapeContact& touch) {
    // Two falling bodies share the way out; a body against anything else takes all of it.
    const float share = second.dynamic ? 0.5f : 1.0f;
    Rigidbody* firstBody = first.body;
    Rigidbody* secondBody = second.dynamic ? second.body : nullptr;
    moveBody(firstBody, touch.normal * (touch.depth * share));
    if (secondBody != nullptr) moveBody(secondBody, -touch.normal * (touch.depth * share));
    // Only the part of the velocity into the surface goes; sliding along it is kept.
    auto cancelInto = [](Rigidbody* body, const glm::vec3& outward) {
        const glm::vec3 velocity = body->velocity();
        const float into = glm::dot(velocity, outward);
        if (into < 0.0f) body->setVelocity(velocity - outward * into);
    };
    cancelInto(firstBody, touch.normal);
    if (secondBody != nullptr) cancelInto(secondBody, -touch.normal);
}

void PhysicsWorld::moveBody(Rigidbody* body, const glm::vec3& offset) {
    Transform& transform = body->transform();
    transform.setPosition(transform.position() + offset);
    // Later pairs of this step must see the body where it now is.
    for (Entry& entry : entries_)
        if (entry.body == body) translate(entry.shape, offset);
}

void PhysicsWorld::reportTriggerEnters() {
    std::sort(triggers_.begin(), triggers_.end(),
              [](const Contact& a, const Contact& b) { return a.key < b.key; });
    for (const Contact& contact : triggers_) {
        if (std::binary_search(previousTriggers_.begin(), previousTriggers_.end(), contact.key)) continue;
        Collider& first = *contact.first;
        Collider& second = *contact.second;
        callComponents(first.gameObject(), first, second, [&](Component& c) { c.onTriggerEnter(second); });
        callComponents(second.gameObject(), first, second, [&](Component& c) { c.onTriggerEnter(first); });
    }
    rememberLiveContacts(triggers_, previousTriggers_);
}

void PhysicsWorld::reportCollisionEnters() {
    std::sort(collisions_.begin(), collisions_.end(),
              [](const Contact& a, const Contact& b) { return a.key < b.key; });
    for (const Contact& contact : collisions_) {
        if (std::binary_search(previousCollisions_.begin(), previousCollisions_.end(), contact.key)) continue;
        Collider& first = *contact.first;
        Collider& second = *contact.second;
        const ContactPoint point{contact.shape.point, contact.shape.normal, -contact.shape.depth};
        const Collision hitByFirst{&second, contact.secondBody, contact.relativeVelocity, point};
        callComponents(contact.firstBody->gameObject(), first, second,
                       [&](Component& c) { c.onCollisionEnter(hitByFirst); });
        if (contact.secondDynamic) {
            const ContactPoint mirrored{contact.shape.point, -contact.shape.normal, -contact.shape.depth};
            const Collision hitBySecond{&first, contact.firstBody, -contact.relativeVelocity, mirrored};
            callComponents(contact.secondBody->gameObject(), first, second,
                           [&](Component& c) { c.onCollisionEnter(hitBySecond); });
        }
    }
    rememberLiveContacts(collisions_, previousCollisions_);
}

void PhysicsWorld::rememberLiveContacts(const std::vector<Contact>& contacts, std::vector<uint64_t>& keys) {
    // A contact whose collider a handler switched off is forgotten, so switching it back on
    // while still overlapping is a new contact.
    keys.clear();
    for (const Contact& contact : contacts)
        if (stillInContact(*contact.first, *contact.second)) keys.push_back(contact.key);
}

} // namespace platform
