/*
 * Puts a menu scene's click gate and music player on objects of their own, and gives a window a
 * source for its sounds. buildMenuAudio comes first, because attachWindowSounds needs the gate
 * handed back in `MenuAudio::sfx`. Both pointers in MenuAudio refer to components that live on the
 * scene's objects, so the caller uses them without owning them.
 */
#include "game/scenes/home/menuAudio.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/content/soundLibrary.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {
namespace {
constexpr float musicVolume = 0.55f; // under the clicks and window sounds
constexpr float effectsVolume = 0.9f;
} // namespace

MenuAudio buildMenuAudio(Scene& scene, MusicId loop) {
    MenuAudio audio;
    GameObject& sfxObject = scene.createGameObject("Sfx Manager");
    sfxObject.addComponent<AudioSource>().setVolume(effectsVolume);
    auto& sfx = sfxObject.addComponent<SoundEffectGate>();
    sfx.buttonClick1 = SoundLibrary::get(SoundId::click1);
    sfx.buttonClick2 = SoundLibrary::get(SoundId::click2);
    sfx.buttonClick3 = SoundLibrary::get(SoundId::click3);
    audio.sfx = &sfx;

    GameObject& musicObject = scene.createGameObject("Music Manager");
    // The loop renders while the scene starts; the music comes in, faded, once it is there.
    musicObject.addComponent<AudioSource>(SoundLibrary::later(loop), musicVolume, true);
    auto& music = musicObject.addComponent<MusicManager>();
    // Asked for through `later`, like the source's clip above, so that building the scene does not
    // wait for the loop to render.
    music.gameplaySoundtrack = SoundLibrary::later(loop);
    audio.music = &music;
    return audio;
}

WindowSounds& attachWindowSounds(GameObject& window, SoundEffectGate& gate, SoundId opening,
                                 SoundId closing) {
    // The window has its own source, so the volume is set here as well; using `effectsVolume`
    // again keeps it level with the clicks.
    auto& source = window.addComponent<AudioSource>();
    source.setVolume(effectsVolume);
    auto& sounds = window.addComponent<WindowSounds>();
    sounds.audioplayer = Ref<AudioSource>(source);
    sounds.openingSound = SoundLibrary::get(opening);
    sounds.closingSound = SoundLibrary::get(closing);
    sounds.soundEffects = Ref<SoundEffectGate>(gate);
    return sounds;
}

} // namespace game
