/*
 * Advances the marker's pulse and shrink by one frame, with the direction and the running flag
 * held by the caller.
 */
#include "game/shops/shopItemMarker.hpp"

namespace game {

void pulseMarker(Image& marker, const std::vector<Color>& highlightColors, float transitionSpeed,
                 int& colorTransitNum) {
    if (highlightColors.size() < 2) return;
    // The cap stops a long frame from overshooting: speed 4 and 0.5 s give 2, cut to 1, which
    // lands on the target.
    const float t = std::min(transitionSpeed * Time::deltaTime(), 1.f);
    if (colorTransitNum != 0) {
        marker.color = lerp(marker.color, highlightColors[1], t);
        // Each lerp covers only part of the remaining gap, so the turn comes within 0.02 of the
        // target instead of waiting for equality.
        if (marker.color.r <= highlightColors[1].r + 0.02f) colorTransitNum = 0;
    } else {
        marker.color = lerp(marker.color, highlightColors[0], t);
        if (marker.color.r >= highlightColors[0].r - 0.02f) colorTransitNum = 1;
    }
}

void shrinkMarker(Transform& marker, glm::vec3 restScale, bool& justPurchased) {
    // From 1.5 to 1 on three axes the distance is about 0.87, hence 0.29 s at speed 3.
    marker.setLocalScale(moveTowards(marker.localScale(), restScale, markerShrinkSpeed * Time::deltaTime()));
    if (approximately(marker.localScale(), restScale)) justPurchased = false;
}

} // namespace game
