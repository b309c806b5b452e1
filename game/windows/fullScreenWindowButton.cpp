/*
 * Opens and closes through the shared window routines, hiding the home panel on opening and
 * showing it again on closing.
 */
#include "game/windows/fullScreenWindowButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void FullScreenWindowButton::openWindowClicked() {
    openHomeWindow(windowToOpen.get());
    if (GameObject* panel = homePanel.get()) panel->setActive(false);
}

void FullScreenWindowButton::closeWindowClicked() {
    closeHomeWindow();
    if (GameObject* panel = homePanel.get()) panel->setActive(true);
}

} // namespace game
