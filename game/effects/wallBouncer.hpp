#pragma once
// A body that bounces for ever: every collision mirrors the velocity it had before the contact
// about the contact normal, keeping its speed but never going slower than minVelocity.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

class WallBouncer : public Component {
  public:
    glm::vec3 initialVelocity{0.f};
    float minVelocity = 10.f;
    glm::vec3 lastFrameVelocity{0.f};
    Ref<Rigidbody> rb;

    void onEnable() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    HOPLINE_FIELDS(initialVelocity, minVelocity, lastFrameVelocity, rb)
};

} // namespace game
