#pragma once
// The sliding box of a box obstacle: once shown, it slides to the middle of its box (local
// x = 0) at a fixed speed and sounds once when it gets there. Its trigger volume, tagged
// "Box Obstacle", is what ends the run when the ball touches it.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate;
class BallCamera;

class SlidingBox : public Component {
  public:
    Ref<SoundEffectGate> soundEffects;
    Ref<AudioSource> audioplayer;
    glm::vec3 slideDestination{0.f};
    float movementSpeed = 30.f; // units per second: a 6-unit slide takes 0.2 s
    Ref<BallCamera> runCamera;  // found for the scene; the slide itself does not shake it
    bool shookCamera = false;

    void awake() override;
    void update() override;
    // Its root is shown again: the slide and its sound are still to come.
    void rearm();

    HOPLINE_FIELDS(soundEffects, audioplayer, slideDestination, movementSpeed, runCamera, shookCamera)
};

} // namespace game
