#pragma once
// The start-up scene's privacy notice: a window that fills open over the title, with a short
// notice, a link to the full policy and one accept button.

#include "game/scenes/uiKit.hpp"

namespace game {

class StartUpManager;
class PrivacyWindowFill;

struct PrivacyWindow {
    platform::GameObject* root = nullptr; // hidden until the controller shows it
    PrivacyWindowFill* background = nullptr;
    platform::GameObject* innerPanel = nullptr;
    platform::Button* acceptButton = nullptr;
    platform::Button* readPolicyButton = nullptr;
};

// Fills `canvas` (stretched). The buttons are wired to `manager` and the background.
PrivacyWindow buildPrivacyWindow(platform::Transform& canvas, StartUpManager& manager);

} // namespace game
