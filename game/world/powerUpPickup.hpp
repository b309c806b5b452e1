#pragma once
// The power-up pickup on a landing box: it spins while it waits; touched by the ball it bursts
// (collider off, body and glows hidden, particles, a sound) and hides itself 2 s later. Its
// trigger volume carries "Power up", which is what puts the ball into power-up mode. Each time it
// is shown it is whole again.

#include "game/prelude.hpp"
#include "game/world/gameTimeDelay.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"

#include <vector>

namespace game {

class PowerUpPickup : public Component {
  public:
    static constexpr float spinDegreesPerSecond = 150.f;
    static constexpr float hideAfterSeconds = 2.f;

    Ref<GameObject> innerPowerUp;
    Ref<GameObject> powerupParticles;
    std::vector<Ref<GameObject>> innerGlows;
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
