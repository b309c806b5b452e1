#pragma once
// The home menu's own face: the title, the best score and rank card with its two signals, the
// showcase's place, the big PLAY button, the control-type choice, the row of round buttons and the
// two social-page buttons in the top left corner; and the erase-data dialog.

#include "game/scenes/uiKit.hpp"
#include "platform/ui/dropdown.hpp"

namespace game {

class HomeManager;
class SoundEffectGate;

struct HomePanel {
    platform::GameObject* root = nullptr; // everything the windows hide while they are open
    platform::Text* highScore = nullptr;
    platform::Text* rank = nullptr; // its parent is the rank pill
    platform::GameObject* rankUpSignal = nullptr;
    platform::GameObject* newBestSignal = nullptr;
    platform::Button* playButton = nullptr;
    platform::Dropdown* controlType = nullptr;
    // The row, left to right; the window buttons are wired by the scene to their windows.
    platform::Button* skinShopButton = nullptr;
    platform::Button* worldShopButton = nullptr;
    platform::Button* settingsButton = nullptr;
    platform::Button* tutorialButton = nullptr;
    platform::Button* rateButton = nullptr;
    platform::Button* eraseButton = nullptr;
    // Top left, across from the wallet: the maker's two social pages.
    platform::Button* firstSocialButton = nullptr;
    platform::Button* secondSocialButton = nullptr;
};

// Fills `canvas` and wires the controls that are the controller's to `manager` (and the
// controller's fields that point at the panel). `gate` gates the signals' sounds.
HomePanel buildHomePanel(platform::Transform& canvas, HomeManager& manager, SoundEffectGate& gate);

struct EraseDialog {
    platform::GameObject* root = nullptr;
    platform::Button* confirm = nullptr;
    platform::Button* cancel = nullptr;
};
// Hidden; the controller shows it. Wired to `manager` (and its eraseGameDialog).
EraseDialog buildEraseDialog(platform::Transform& canvas, HomeManager& manager, SoundEffectGate& gate);

} // namespace game
