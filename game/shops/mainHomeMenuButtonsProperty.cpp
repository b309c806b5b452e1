/*
 * Opens windowToOpen through openHomeWindow and hides the home panel; closing calls
 * closeHomeWindow, which takes no window, and shows the panel again.
 */
#include "game/shops/mainHomeMenuButtonsProperty.hpp"

#include "game/shops/windowOpening.hpp"

namespace game {

void mainHomeMenuButtonsProperty::OpenWindow_Clicked() {
    openHomeWindow(windowToOpen.get());
    if (GameObject* panel = homePanel.get()) panel->setActive(false);
}

void mainHomeMenuButtonsProperty::CloseWindow_Clicked() {
    closeHomeWindow();
    if (GameObject* panel = homePanel.get()) panel->setActive(true);
}

} // namespace game
