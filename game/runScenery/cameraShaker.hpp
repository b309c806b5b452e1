#pragma once
// Shakes the run's camera: it sits on the camera child of the rig, so a shake jitters the view
// in the camera's own plane while the rig above it follows the ball undisturbed. Each shake is
// its own routine (fade in, hold, fade out); several may overlap, and each frame the one that
// runs last wins. A shake's clock stops while the run is paused, and its offset stays put.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/random.hpp"

namespace game {

class CameraShaker : public Component {
  public:
    glm::vec3 originalPosition{0.f};

    void awake() override;

    void customShake(float magnitude, float fadeInTime, float peakStayTime, float fadeOutTime);
    Routine shake(float magnitude, float fadeInTime, float peakStayTime, float fadeOutTime);

  private:
    // Its own numbers: a shake never changes which layouts the spawner rolls for a seed.
    Random::Generator jitter_{0x5EA4E5u};

    HOPLINE_FIELDS(originalPosition, jitter_)
};

} // namespace game
