#pragma once
// The one-shot animation of a home menu signal (rank up, new best score): each time the signal is
// shown it pops in with a little overshoot and its sound, stays a moment, fades and hides itself
// through the signal's SignalGraphic.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SignalPop : public Component {
  public:
    float popSeconds = 0.35f;
    float overshoot = 1.18f; // scale at the top of the pop
    float holdSeconds = 2.6f;
    float fadeSeconds = 0.5f;

    void onEnable() override;

  private:
    Routine play();

    HOPLINE_FIELDS(popSeconds, overshoot, holdSeconds, fadeSeconds)
};

} // namespace game
