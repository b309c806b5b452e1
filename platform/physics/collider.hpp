#pragma once
// A collision volume on an object: a box or a sphere in the object's local space, carried by the
// object's whole world transform. Its layer and tag are the object's. Every live collider is in
// Tracked<Collider>::all(), which the physics step and the queries walk.

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"
#include "platform/physics/shapes.hpp"

#include <cstdint>
#include <glm/mat4x4.hpp>

namespace platform {

class Rigidbody;

class Collider : public Component, public Tracked<Collider> {
  public:
    Collider();

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }

    // The body that moves this collider: on its own object or the nearest ancestor (found whether
    // or not they are active, so the answer does not change as objects are shown and hidden).
    Rigidbody* attachedRigidbody() const;
    // The object's layer (its tag comes with Component::tag()).
    int layer() const;

    // The collider as it stands in the world now. Most colliders never move, so the shape is
    // kept and rebuilt only when the object's world matrix or the collider's own size changes.
    const WorldShape& worldShape() const;
    const Aabb& bounds() const;

    // Identifies the collider for as long as it lives, never reused: the physics step remembers
    // last step's overlaps by it, so a new collider built where a destroyed one was is new.
    uint32_t serial() const { return serial_; }

  protected:
    virtual WorldShape shapeUnder(const glm::mat4& localToWorld) const = 0;
    // Called by the setters of centre, size and radius.
    void shapeChanged() { shapeKnown_ = false; }

  private:
    bool isTrigger_ = false;
    uint32_t serial_;
    mutable bool shapeKnown_ = false;
    mutable glm::mat4 shapeMatrix_{1.0f};
    mutable WorldShape shape_;
    mutable Aabb bounds_;
};

} // namespace platform
