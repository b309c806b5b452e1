#pragma once
// The iCoin pickup on a landing box: it spins while it waits; touched by the ball it adds one
// iCoin to the run's counter at once (stored and shown), bursts with a chime and hides itself a
// second later. Each time it is shown it is whole again, so a coin laid again counts again.

#include "game/prelude.hpp"
#include "game/world/gameTimeDelay.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"

namespace game {

class ScoreCounter;

class ICoinPickup : public Component {
  public:
    static constexpr float spinDegreesPerSecond = 110.f;
    static constexpr float hideAfterSeconds = 1.f;

    Ref<ScoreCounter> scoreCounter;
    Ref<GameObject> innerCoin;
    Ref<GameObject> iCoinParticle;
    Ref<GameObject> innerGlow;
    Ref<AudioSource> soundPlayer;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void collect();
    GameTimeDelay hideDelay_;
    glm::quat bodyBuiltRotation_{1.f, 0.f, 0.f, 0.f};
};

} // namespace game
