#include "game/windows/fullScreenWindowButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void FullScreenWindowButton::OpenWindow_Clicked() {
    openHomeWindow(windowToOpen.get());
    if (GameObject* panel = homePanel.get()) panel->setActive(false);
}

void FullScreenWindowButton::CloseWindow_Clicked() {
    closeHomeWindow();
    if (GameObject* panel = homePanel.get()) panel->setActive(true);
}

} // namespace game
