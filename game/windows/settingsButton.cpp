/*
 * Hands the settings clicks to the shared home window routines; closing passes no window.
 */
#include "game/windows/settingsButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void SettingsButton::openSettingsClicked() {
    openHomeWindow(settingsWindow.get());
}

void SettingsButton::closeSettingsClicked() {
    closeHomeWindow();
}

} // namespace game
