#pragma once
// The games-service manager: one object for the whole process (kept across scene loads; a copy
// that a later scene load builds removes itself at once). It knows whether the player is signed
// in, signs in by itself at start once a sign-in has ever succeeded, reports the best score to the
// leaderboard and opens the service's own screens.
//
// signInAttempted is false only while a sign-in is under way: the home section waits on it.

#include "game/prelude.hpp"
#include "game/services/keptSingleton.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <map>
#include <string>
#include <vector>

namespace game {

class GamesServiceManager : public Component, public KeptSingleton<GamesServiceManager> {
  public:
    int playerHasLoggedInOnce = 0;
    bool signInAttempted = false;
    bool isConnected = false;
    // No operation of the game changes it; kept for the screens that may read it.
    bool achievementResetCompleted = false;
    // Scene data: names for the service's own screens, by the setting that holds each identifier
    // (the service knows only the identifiers), as language keys with their English; a name with
    // a second key has that text put in its "{}" ("Reach {}" and a rank). Only a service that draws
    // its screens itself uses them, in the language saved when a screen opens.
    struct ScreenTitle {
        std::string key;
        std::string english;
        std::string fillKey;
        std::string fillEnglish;
    };
    std::map<std::string, ScreenTitle, std::less<>> screenTitles;
    // Scene data: achievements, by setting, that nothing in the game earns; such a screen leaves them off.
    std::vector<std::string> unlistedAchievements;
    // Scene data: the rank table's thresholds, for the rank achievements earned before a sign-in.
    std::vector<float> rankThresholds;

    void awake() override;
    void start() override;

    void signInToGamesService();
    void doActionAfterLoginAttempted(bool loggedInSuccessfully);
    void postHighscoreToLeaderboard(int highScore);
    void viewLeaderboard();
    void viewAchievementsBoard();

  private:
    void giveTheServiceItsTitles() const;
    // What the saved state shows was earned while signed out (ranks up to the best's, game overs,
    // iCoins held), reported once signed in; the best goes with the home visit and the board.
    void reportProgressSoFar();

    HOPLINE_FIELDS(playerHasLoggedInOnce, signInAttempted, isConnected, achievementResetCompleted,
                   screenTitles, unlistedAchievements, rankThresholds)
};

} // namespace game
