#pragma once
// The body both pickups on the landing boxes share (the iCoin, the power-up): it spins while it
// waits; touched by the ball it is collected once (collider off, body and glow hidden, its burst
// shown, its sound played) and hides itself a while later. Each time it is shown it is whole
// again, so one laid again can be collected again. What a collection gives is the pickup's own.

#include "game/prelude.hpp"
#include "game/world/gameTimeDelay.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <glm/glm.hpp>

namespace game {

class Pickup : public Component {
  public:
    Ref<GameObject> body;  // spins while the pickup waits
    Ref<GameObject> burst; // shown when it is collected
    Ref<GameObject> glow;
    Ref<AudioSource> soundPlayer;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

  protected:
    // The spin is about the body's own `spinAxis`.
    Pickup(glm::vec3 spinAxis, float spinDegreesPerSecond, float hideAfterSeconds)
        : spinAxis_(spinAxis), spinDegreesPerSecond_(spinDegreesPerSecond),
          hideAfterSeconds_(hideAfterSeconds) {}
    // What the ball gets, once per showing.
    virtual void onCollected() {}

  private:
    void collect();
    glm::vec3 spinAxis_;
    float spinDegreesPerSecond_;
    float hideAfterSeconds_;
    GameTimeDelay hideDelay_;
    glm::quat bodyBuiltRotation_{1.f, 0.f, 0.f, 0.f};

    HOPLINE_FIELDS(body, burst, glow, soundPlayer, spinAxis_, spinDegreesPerSecond_, hideAfterSeconds_,
                   hideDelay_, bodyBuiltRotation_)
};

} // namespace game
