/*
 * Looks up the sky colours for a world type, paints them on the curtain's face as a vertical
 * gradient and picks an ink that stands out.
 */
#include "game/curtains/curtainLook.hpp"

#include "game/saves/savedState.hpp"

namespace game {

CurtainColours CurtainLook::skyOf(int worldType) const {
    if (worldSkies.empty()) return {lightInk, lightInk};
    if (worldType < 0 || worldType >= static_cast<int>(worldSkies.size())) worldType = 0;
    return worldSkies[static_cast<size_t>(worldType)];
}

void CurtainLook::wear(int worldType) {
    const CurtainColours sky = skyOf(worldType);
    if (Image* image = face.get()) {
        image->color = sky.bottom;
        image->sprite.gradient = GradientDirection::vertical;
        // The quotient times the bottom colour gives the top: 0.4 / 0.8 is 0.5, and 0.8 * 0.5 is
        // 0.4.
        image->sprite.gradientColor = sky.top / sky.bottom;
        image->sprite.gradientColor.a = 1.f;
    }
    // Dark ink where the middle of the sky is pale, light ink elsewhere.
    const glm::vec3 mid = (glm::vec3(sky.bottom) + glm::vec3(sky.top)) * 0.5f;
    // The weights add up to 1, so a grey of 0.8 gives 0.8 and takes the dark ink.
    const float luminance = 0.3f * mid.r + 0.59f * mid.g + 0.11f * mid.b;
    const glm::vec4 ink = luminance > 0.75f ? darkInk : lightInk;
    for (const Ref<Graphic>& graphic : inked)
        if (Graphic* g = graphic.get()) g->color = ink;
}

void CurtainLook::wearCurrentWorld() {
    wear(savedState().currentWorldType());
}

} // namespace game
