#include "game/windows/settingsButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void SettingsButton::OpenSettings_Clicked() {
    openHomeWindow(settingsWindow.get());
}

void SettingsButton::CloseSettings_Clicked() {
    closeHomeWindow();
}

} // namespace game
