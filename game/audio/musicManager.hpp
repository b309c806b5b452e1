#pragma once
// The scene's music on the audio source of its own object: starts it when the sound setting is
// on, switches between the gameplay and game-end loops, scales the volume for game events
// (always relative to the volume the scene built the source with) and fades it in game time.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <functional>

namespace game {

class MusicManager : public Component {
  public:
    Ref<AudioSource> soundPlayer;
    // Loops may still be rendering when the scene is built; the source starts them on arrival.
    platform::AudioClipFuture gameEndSoundtrack;
    // Asked for the game-end loop when it is first to play, if the scene gave none: a loop is
    // megabytes, and most of a run is spent before its end.
    std::function<platform::AudioClipFuture()> requestGameEndSoundtrack;
    platform::AudioClipFuture gameplaySoundtrack;
    float transitionSpeed = 0.f;
    float startingVolume = 0.f;

    // Volume change per second of a fade: a full-volume fade takes half a second.
    static constexpr float fadeSpeed = 2.f;
    static constexpr float quietGameEndVolume = 0.4f;

    // Takes the source and its volume at creation, so any later start can already change it.
    void awake() override;
    void start() override;

    void startSoundtrack();
    void stopSoundtrack();
    void changeVolume(float volumeShare);
    void fadeOutMusic();
    void fadeInMusic();
    // Fades to `share` of the scene's volume; a fade under way stops where it is and this one
    // takes over (so does any later fade).
    void fadeToShare(float share);
    Routine fadeMusic(float targetVolume);
    void playGamePlaySoundtrack();
    void playGameEndSoundtrack(bool fullVolume);

  private:
    void playIfSoundIsOn();
    int fadeSerial_ = 0;

    HOPLINE_FIELDS(soundPlayer, gameEndSoundtrack, requestGameEndSoundtrack, gameplaySoundtrack,
                   transitionSpeed, startingVolume, fadeSerial_)
};

} // namespace game
