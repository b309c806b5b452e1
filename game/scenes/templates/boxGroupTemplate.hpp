#pragma once
// The box group: a root with the group's look-ahead collider, its world-reset mover and its
// controller, holding a left and a right landing box (each with its own collider on the box
// layer and a body that takes the world type's material).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

inline constexpr const char* boxLayerName = "boxPlatformMask";
inline constexpr const char* boxGroupLayerName = "boxPlatformGroupMask";
inline constexpr int boxLayer = 8;
inline constexpr int boxGroupLayer = 9;

// Names the two physics layers the ball's rays look for (idempotent).
void nameBoxLayers();

struct BoxGroupLook {
    float boxHalfSpacing = 2.f; // boxes at x = -2 and +2
    glm::vec3 boxSize{2.2f, 0.6f, 2.2f};
    float boxCentreY = -0.8f;                 // top at -0.5: the ball (radius 0.5) sits on it
    Color ringColour{1.f, 0.55f, 0.45f, 1.f}; // the landing rings, in the world's colour
};

ObjectTemplate makeBoxGroupTemplate(const BoxGroupLook& look = {});

} // namespace game
