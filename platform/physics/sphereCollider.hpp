#pragma once
// A sphere of `radius` around `center` in the object's local space. A scaled object scales the
// radius by its largest absolute scale axis, so the sphere always encloses the scaled shape.

#include "platform/physics/collider.hpp"

namespace platform {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0.0f))
        : center_(center), radius_(radius) {}

    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) {
        center_ = center;
        shapeChanged();
    }
    float radius() const { return radius_; }
    void setRadius(float radius) {
        radius_ = radius;
        shapeChanged();
    }

  protected:
    WorldShape shapeUnder(const glm::mat4& localToWorld) const override;

  private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

} // namespace platform
