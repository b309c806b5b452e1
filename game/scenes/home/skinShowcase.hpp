#pragma once
// The showcase of the chosen skin on the home menu: one turning ball model per skin, of which the
// BallSkinShowcase shows one at a time.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class BallSkinShowcase;

struct SkinShowcase {
    GameObject* root = nullptr;
    BallSkinShowcase* skinShowcase = nullptr;
    std::vector<GameObject*> models; // by skin number, all hidden until the skinShowcase starts
};
// One model per skin at `position`, each a holder (drag rotation) with the ball as its child
// (idle spin); `homeCamera` gives the drag its screen axes.
SkinShowcase buildSkinShowcase(Scene& scene, glm::vec3 position, float scale, Transform* homeCamera);

} // namespace game
