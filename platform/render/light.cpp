/*
 * Picks the first usable light in tracking order and takes its direction from its object's
 * transform.
 */
#include "platform/render/light.hpp"

#include "platform/core/transform.hpp"

namespace platform {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::active() {
    for (Light* light : Tracked<Light>::all())
        if (light->isActiveAndEnabled()) return light;
    return nullptr;
}

} // namespace platform
