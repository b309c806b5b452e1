#pragma once
// The game-end menu's share button (the best run as a link), at the card's top right corner.

#include "platform/core/core.hpp"

namespace game {

void addShareRunButton(platform::GameObject& gameEndMenu);

} // namespace game
