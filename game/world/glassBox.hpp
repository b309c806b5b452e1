#pragma once
// A glass box: whole until the ball or the blast field touches it, then it shatters once (its
// collider goes off, the whole look gives way to the flying shards, a breaking sound). Its own
// trigger volume carries "Glass Box", so a ball that breaks it also ends the run; glass the blast
// broke first leaves nothing for the ball to touch.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SoundEffectGate;

class GlassBox : public Component {
  public:
    Ref<GameObject> smoothGlass;
    Ref<GameObject> brokenGlass;
    Ref<SoundEffectGate> soundEffects;
    Ref<AudioSource> soundPlayer;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    HOPLINE_FIELDS(smoothGlass, brokenGlass, soundEffects, soundPlayer)
};

} // namespace game
