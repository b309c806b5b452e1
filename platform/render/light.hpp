#pragma once
// The scene's one directional light: it shines along its object's forward direction. When a
// scene has several, the first active and enabled one is used; with none, a soft default light.

#include "platform/core/component.hpp"
#include "platform/core/tracked.hpp"

#include <glm/glm.hpp>

namespace platform {

class Light : public Component, public Tracked<Light> {
  public:
    glm::vec3 color{1.f};
    float intensity = 1.f;

    // The direction the light travels, in world space.
    glm::vec3 direction() const;
    // The first active and enabled light, or null.
    static Light* active();
};

} // namespace platform
