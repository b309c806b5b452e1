#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the ordered list of
// its children. World values are computed through the parents and cached until something above
// changes. Axes: +x right, +y up, +z forward; rotations follow the right-hand rule about each
// axis (so a positive turn about +y swings forward towards +x). Euler angles are degrees,
// applied z first, then x, then y.
//
// The rect part (anchorMin ... sizeDelta) is plain data for UI objects; the UI module lays it out.

#include "platform/core/component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace platform {

enum class Space { self, world };

class Transform final : public Component {
  public:
    ~Transform() override;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat rotation);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 scale);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 position, glm::quat rotation);
    // World scale as far as a scale vector can say it (exact without skewing parents).
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    void translate(glm::vec3 offset, Space relativeTo = Space::self);
    // Euler degrees (z, then x, then y) about the local axes or the world axes.
    void rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::self);
    void rotate(glm::vec3 axis, float degrees, Space relativeTo = Space::self);
    // Turns forward towards the point, with up as near to worldUp as it can be.
    void lookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    glm::vec3 transformPoint(glm::vec3 localPoint) const;
    glm::vec3 inverseTransformPoint(glm::vec3 worldPoint) const;
    // Rotation only.
    glm::vec3 transformDirection(glm::vec3 localDirection) const;
    glm::vec3 inverseTransformDirection(glm::vec3 worldDirection) const;
    // Rotation and scale, no translation.
    glm::vec3 transformVector(glm::vec3 localVector) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values are kept. Parenting under itself or a descendant is refused (logged), and so is a
    // move into or out of a hierarchy while it is being destroyed.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* getChild(int index) const;
    // A direct child by name, or a path "a/b" down through children. Inactive ones included.
    Transform* find(std::string_view name) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    const std::vector<Transform*>& children() const { return children_; }

    // Rect part (UI).
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.f, 0.f};
    glm::vec2 sizeDelta{100.f, 100.f};

  private:
    friend class GameObject;
    friend class Engine;
    Transform() = default;

    void markDirty();
    void refresh() const;
    void detachFromParent();

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true; // when set, every descendant is dirty too
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
};

} // namespace platform
