#pragma once
// The iCoin pickup on a landing box: a pickup that, collected, adds one iCoin to the run's
// counter at once (stored and shown) and hides itself a second later.

#include "game/prelude.hpp"
#include "game/world/pickup.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class ScoreCounter;

class ICoinPickup : public Pickup {
  public:
    static constexpr float spinDegreesPerSecond = 110.f; // about the coin's upright axis
    static constexpr float hideAfterSeconds = 1.f;

    Ref<ScoreCounter> scoreCounter;

    ICoinPickup() : Pickup({0.f, 1.f, 0.f}, spinDegreesPerSecond, hideAfterSeconds) {}
    void awake() override;

  protected:
    void onCollected() override;

    HOPLINE_FIELDS(scoreCounter)
};

} // namespace game
