/*
 * Forwards clicks to the shared home window functions; only opening passes a window.
 */
#include "game/windows/homeWindowButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void HomeWindowButton::openClicked() {
    openHomeWindow(window.get());
}

void HomeWindowButton::closeClicked() {
    closeHomeWindow();
}

} // namespace game
