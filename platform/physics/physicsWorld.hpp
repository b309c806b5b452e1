#pragma once
// The physics step, joined to the engine as a module: after fixedUpdate in every fixed step it
// moves the non-kinematic bodies, pushes them out of what they hit, and calls onTriggerEnter and
// onCollisionEnter for the contacts that began in this step. With no fixed step (time scale 0)
// nothing moves and nothing is reported.
//
// A trigger enter goes to every enabled component of both objects (the object whose collider was
// made first is called first), each getting the other collider. A collision enter goes to the
// components of the object that carries the non-kinematic body. A handler that switches off
// either collider or hides either object ends the calls for that contact.
//
// The front end creates one and adds it to the engine. Its vectors are kept between steps, so a
// steady-state step does not allocate.

#include "platform/core/engineModule.hpp"
#include "platform/physics/shapes.hpp"
#include "platform/physics/sortAndSweep.hpp"

#include <cstdint>
#include <vector>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld : public EngineModule {
  public:
    void fixedStep(float fixedDeltaTime) override;

  private:
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        WorldShape shape;
        bool trigger;
        bool dynamic; // has a body that is not kinematic
    };
    // A pair of colliders in contact in this step, keyed by their serials.
    struct Contact {
        uint64_t key;
        Collider* first;
        Collider* second;
        ShapeContact shape; // normal from second towards first
        glm::vec3 relativeVelocity;
        // Collisions only: first's body is non-kinematic; second's is reported to when it is too.
        Rigidbody* firstBody;
        Rigidbody* secondBody;
        bool secondDynamic;
    };

    struct BodyOwner {
        const GameObject* object;
        Rigidbody* body;
    };

    void integrate(float dt);
    Rigidbody* bodyCarrying(const Collider& collider) const;
    void gatherColliders();
    void findContacts();
    void separate(Entry& first, Entry& second, const ShapeContact& touch);
    void moveBody(Rigidbody* body, const glm::vec3& offset);
    void reportTriggerEnters();
    void reportCollisionEnters();
    static void rememberLiveContacts(const std::vector<Contact>& contacts, std::vector<uint64_t>& keys);

    std::vector<BodyOwner> bodyOwners_;
    std::vector<Entry> entries_;
    SortAndSweep sweep_;
    std::vector<Contact> triggers_;
    std::vector<Contact> collisions_;
    std::vector<uint64_t> previousTriggers_;
    std::vector<uint64_t> previousCollisions_;
};

} // namespace platform
