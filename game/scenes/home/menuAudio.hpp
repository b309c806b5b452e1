#pragma once
// The sound objects both menu scenes carry: the scene's sound-effect gate with its clicks, the
// music player on a looping source, and the opening and closing sounds put on a window.

#include "game/content/musicSynth.hpp"
#include "game/content/soundEffects.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class SoundEffectGate;
class MusicManager;
class WindowSounds;

struct MenuAudio {
    SoundEffectGate* sfx = nullptr;
    MusicManager* music = nullptr;
};

MenuAudio buildMenuAudio(Scene& scene, MusicId loop);
// A source and a WindowSounds on the window's root, gated by `gate`.
WindowSounds& attachWindowSounds(GameObject& window, SoundEffectGate& gate,
                                 SoundId opening = SoundId::windowOpen,
                                 SoundId closing = SoundId::windowClose);

} // namespace game
