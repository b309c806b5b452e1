#pragma once
// The highlight marker both shops' items share: the chosen item's marker pulses between two
// colours, the others rest on the second; a just-bought item's marker pops to 1.5x and shrinks
// back. The items keep the state (their fields); these functions do one frame of it.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"

#include <vector>

namespace game {

inline constexpr float markerPopScale = 1.5f;
inline constexpr float markerShrinkSpeed = 3.f; // scale units per second: back to 1 in ~0.29 s

// One frame of the pulse toward highlightColors[0] (colorTransitNum 0) or [1] (otherwise); the
// turn-arounds test the red component only. Needs at least two colours.
void pulseMarker(Image& marker, const std::vector<Color>& highlightColors, float transitionSpeed,
                 int& colorTransitNum);
// One frame of the pop shrinking back; clears justPurchased on arrival.
void shrinkMarker(Transform& marker, glm::vec3 restScale, bool& justPurchased);

} // namespace game
