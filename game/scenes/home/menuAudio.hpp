#pragma once
// The sound objects both menu scenes carry: the scene's sound-effect gate with its clicks, the
// music player on a looping source, and the opening and closing sounds put on a window.

#include "game/content/musicSynth.hpp"
#include "game/content/soundEffects.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class Sfx_Manager;
class MusicManager;
class Window_Sfx_property;

struct MenuAudio {
    Sfx_Manager* sfx = nullptr;
    MusicManager* music = nullptr;
};

MenuAudio buildMenuAudio(Scene& scene, MusicId loop);
// A source and a Window_Sfx_property on the window's root, gated by `gate`.
Window_Sfx_property& attachWindowSounds(GameObject& window, Sfx_Manager& gate,
                                        SoundId opening = SoundId::WindowOpen,
                                        SoundId closing = SoundId::WindowClose);

} // namespace game
