#pragma once
// The home menu's new-version check: once per home-scene load it waits for the remote settings
// manager's first delivery, then shows the new-version dialog when the published version is newer
// than the installed one. The dialog's buttons close it or open the game's store page.
//
// A version that is not a dotted number ("1.4", "1.10.2") ends the check with an error in the log
// and no dialog: better silence than telling every player of an update that may not exist.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class RemoteSettingsManager;

class NewVersionCheck : public Component {
  public:
    // Its WindowSounds, when it has one, plays the opening sound.
    Ref<GameObject> gameUpdateAlertBox;
    Ref<RemoteSettingsManager> remoteSettingsManager;

    void start() override;

    // Starts the check unless it has run in this scene already (a second call changes nothing).
    void checkForNewGameVersion();
    void closeGameUpdateAlertBox();
    void openApplicationStore();

  private:
    Routine waitThenCompareVersions();
    void showDialog();

    bool checkStarted_ = false;

    HOPLINE_FIELDS(gameUpdateAlertBox, remoteSettingsManager, checkStarted_)
};

} // namespace game
