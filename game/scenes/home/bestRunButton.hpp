#pragma once
// The home menu's "watch your best run" button, in the top row left of the wallet.

#include "platform/core/core.hpp"

namespace game {

void buildBestRunButton(platform::Transform& panelRoot);

} // namespace game
