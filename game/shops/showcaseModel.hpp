#pragma once
// On each showcase model: a drag anywhere on the screen turns the model, and with no finger
// down the ball spins slowly about its own axis.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <glm/glm.hpp>

namespace game {

class ShowcaseModel : public Component {
  public:
    Ref<Transform> homeCamera;

    void awake() override;
    void update() override;
    void fixedUpdate() override;

    bool playerIsInteracting() const { return playIsInteracting; }

  private:
    Ref<Transform> childBallTransform;
    float damper = 5.f; // pixels of drag per degree of turn
    glm::vec2 previousPosition_{0.f};
    glm::vec2 positionDelta_{0.f};
    bool playIsInteracting = false;

    HOPLINE_FIELDS(homeCamera, childBallTransform, damper, previousPosition_, positionDelta_,
                   playIsInteracting)
};

} // namespace game
