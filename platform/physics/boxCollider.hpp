#pragma once
// A box of `size` around `center`, both in the object's local space.

#include "platform/physics/collider.hpp"

namespace platform {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) : center_(center), size_(size) {}

    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) {
        center_ = center;
        shapeChanged();
    }
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size) {
        size_ = size;
        shapeChanged();
    }

  protected:
    WorldShape shapeUnder(const glm::mat4& localToWorld) const override;

  private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

} // namespace platform
