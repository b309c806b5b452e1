#pragma once
// The new-version dialog of the home menu with the check that opens it, and the process-wide
// remote settings manager's template.

#include "game/scenes/uiKit.hpp"
#include "game/services/newVersionCheck.hpp"
#include "game/services/remoteSettingsManager.hpp"

namespace game {

struct NewVersionDialog {
    platform::GameObject* root = nullptr;   // stays shown: it carries the check
    platform::GameObject* dialog = nullptr; // hidden until a newer version is published
    NewVersionCheck* check = nullptr;
    platform::Button* updateButton = nullptr;
    platform::Button* closeButton = nullptr;
};

// Fills `canvas` (place it last so the dialog draws above the home panel). The dialog's opening
// sound is the scene's to attach (a WindowSounds on `dialog`, gated by its SoundEffectGate).
NewVersionDialog buildNewVersionDialog(platform::Transform& canvas);

// The remote settings manager on a root object of its own (it keeps that object across scene
// loads). Build one into every scene that can be loaded first; copies remove themselves.
RemoteSettingsManager& buildRemoteSettingsManager(platform::Scene& scene);

} // namespace game
