#pragma once
// The controller of the home menu: the best score and the rank it earned, the control-type
// choice, play and tutorial-again (both behind the curtain), erase data, the links, the
// new-version check and the back key. The windows opened from the home menu keep allowedToQuit
// false while they are open, so the back key closes the game only from the bare menu; a back
// press with a window open closes that window (BackKey) and is spent there.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <vector>

namespace game {

class HomeTransition;
class GamesServiceManager;
class RemoteSettingsManager;

class HomeManager : public Component {
  public:
    Ref<GameObject> eraseGameDialog;
    Ref<GameObject> loadingScreenCanvas;
    Ref<HomeTransition> curtain;                  // looked up under loadingScreenCanvas at start
    Ref<GamesServiceManager> gamesServiceManager; // the process-wide one, looked up at start
    Ref<Text> highScoreDisplayer;
    Ref<Text> rankDisplayer; // its parent is the rank panel
    Ref<Dropdown> controlTypeDropDown;
    Ref<GameObject> rankIncreaseSignalGraphic;
    Ref<GameObject> highscorePassedSignalGraphic;
    std::vector<std::string> rankingsNames; // what "Last_Rank" saves: the same in every language
    // The names' keys in the language resource: the rank display takes its rank's key, so the
    // scene's text manager shows the name in the chosen language. Empty: the names are shown.
    std::vector<std::string> rankingsTextKeys;
    std::vector<float> rankingsScores; // ascending
    Ref<GameObject> gameUpdateAlertBox;
    Ref<RemoteSettingsManager> remoteSettingsManager; // the process-wide one, if any
    // Process-wide: the back key quits only while this holds.
    static inline bool allowedToQuit = true;

    void awake() override;
    void start() override;
    void update() override;

    void playGameClicked();
    void playTutorialAgain();
    void changeControlType(int value);
    void eraseGameClicked();
    void cancelEraseClicked();
    void confirmEraseClicked();
    void rateGameClicked();
    void openApplicationStore();
    void closeGameUpdateAlertBox();
    void facebookPageClicked();
    void instagramPageClicked();

    void reloadHighscoreDisplay();
    void updateRank(int highscore);
    int highScore() const;
    // Called by the curtain once its erase-data sweep covers the screen.
    void totallyEraseEveryData();

  private:
    // The new-version check itself is the scene's NewVersionCheck (it owns the dialog's buttons);
    // this controller only hides the dialog on request.
    Routine waitBeforeErasingData();
    void activateCurtain(const std::string& destination);

    HOPLINE_FIELDS(eraseGameDialog, loadingScreenCanvas, curtain, gamesServiceManager, highScoreDisplayer,
                   rankDisplayer, controlTypeDropDown, rankIncreaseSignalGraphic,
                   highscorePassedSignalGraphic, rankingsNames, rankingsTextKeys, rankingsScores,
                   gameUpdateAlertBox, remoteSettingsManager)
};

} // namespace game
