#pragma once
// Scene-wide lighting settings: distance fog that melts the far track into the sky, and the
// ambient light. Process-wide values that each scene's builder sets for its look; a scene load
// does not reset them.

#include "platform/render/drawList.hpp"

#include <glm/glm.hpp>

namespace platform {

class RenderSettings {
  public:
    static inline FogSettings fog{};
    static inline glm::vec3 ambientLight{0.35f};

    // Back to the defaults (tests start from a known state).
    static void reset() {
        fog = {};
        ambientLight = glm::vec3(0.35f);
    }
};

} // namespace platform
