/*
 * Routes the world type shop's clicks to the shared routines; only opening names a window.
 */
#include "game/windows/worldTypeShopButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void WorldTypeShopButton::openWorldTypeShopClicked() {
    openHomeWindow(worldTypeShopWindow.get());
}

void WorldTypeShopButton::closeWorldTypeShopClicked() {
    closeHomeWindow();
}

} // namespace game
