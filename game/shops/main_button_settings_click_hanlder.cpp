/*
 * Click handlers that pass the settings window to openHomeWindow and close through
 * closeHomeWindow, which takes no window argument.
 */
#include "game/shops/main_button_settings_click_hanlder.hpp"

#include "game/shops/windowOpening.hpp"

namespace game {

void main_button_settings_click_hanlder::OpenSettings_Clicked() {
    openHomeWindow(settingsWindow.get());
}

void main_button_settings_click_hanlder::CloseSettings_Clicked() {
    closeHomeWindow();
}

} // namespace game
