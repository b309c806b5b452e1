#pragma once
// The run's sound: the music player with the run loop and the game-end loop, the scene's
// sound-effect gate with its clicks, and the window sounds of the pause menu, the game-end menu,
// the rating dialog and the continuation offer. Built the same way as the home scene's, so a
// setting change between scenes sounds the same in both.

#include "game/prelude.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "platform/core/core.hpp"

namespace game {

class RunManager;

// Call once the run manager carries the ball, the menus, the rating dialog and the offer: the
// manager, the ball and the buttons of those windows are wired to the music and the gate.
MenuAudio buildRunAudio(Scene& scene, RunManager& manager);

} // namespace game
