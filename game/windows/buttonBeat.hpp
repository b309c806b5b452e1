#pragma once
// Makes a button beat: its scale swings between its rest size and `scaleFactor` times it.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <glm/glm.hpp>

namespace game {

class ButtonBeat : public Component {
  public:
    float scaleFactor = 1.1f;
    float scaleSpeed = 0.5f;
    glm::vec3 initialScale{1.f};
    glm::vec3 targetScale{1.f};
    Ref<Transform> objectTransform;
    int phase = 0;

    void start() override;
    void update() override;

    HOPLINE_FIELDS(scaleFactor, scaleSpeed, initialScale, targetScale, objectTransform, phase)
};

} // namespace game
