#pragma once
// A live engine with the physics step added, and short ways to build the objects the tests need.

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/boxCollider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physicsWorld.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/sphereCollider.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {

// Records the contacts its object gets; `reaction` runs inside the trigger handler.
class ContactLog : public Component {
  public:
    std::vector<std::string> triggeredBy; // names of the other colliders' objects
    std::vector<Collision> collisions;
    std::function<void(Collider&)> reaction;

    void onTriggerEnter(Collider& other) override {
        triggeredBy.push_back(other.gameObject().name());
        if (reaction) reaction(other);
    }
    void onCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { engine.addModule(&world); }
    ~PhysicsTest() override { engine.removeModule(&world); }

    GameObject& boxAt(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject& object = engine.createGameObject(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>(size).setTrigger(trigger);
        return object;
    }

    GameObject& ballAt(const std::string& name, glm::vec3 position, float radius, bool kinematic) {
        GameObject& object = engine.createGameObject(name);
        object.transform().setPosition(position);
        object.addComponent<SphereCollider>(radius);
        object.addComponent<Rigidbody>().setKinematic(kinematic);
        return object;
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.fixedStep(Time::fixedDeltaTime());
    }

    Engine engine;
    PhysicsWorld world;
};

} // namespace platform
