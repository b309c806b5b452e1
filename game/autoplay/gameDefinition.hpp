#pragma once
// What the hopline binary runs: the game's scenes, its first scene, and with --autoplay the
// Autoplayer's session.

#include "platform/app/gameRunner.hpp"

namespace game {

platform::GameDefinition makeGameDefinition();

} // namespace game
