#pragma once
// Brings the engine's types into the game's namespace once, so game classes read as the
// engine's own code does.

namespace platform {}

namespace game {
using namespace platform;
} // namespace game
