#pragma once
// The games-service section of the home menu: its title, the login button with its label and a
// loading icon, and the achievements and leaderboard buttons. It waits for the process-wide
// GamesServiceManager to finish any sign-in under way, then shows the state and, while signed in,
// reports the best score, so the leaderboard hears of it on every home visit.
//
// The best score is the saved "Highscore", the same value the home menu controller shows.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <string_view>

namespace game {

class GamesServiceManager;

class GamesServiceMenu : public Component {
  public:
    static constexpr std::string_view viewLeaderboardAction = "VIEW_LEADERBOARD";
    static constexpr std::string_view viewAchievementsAction = "VIEW_ACHIEVEMENTS";

    Ref<Text> gamesServiceSectionLabel;
    Ref<GameObject> loadingIcon;
    Ref<Button> loginButton;
    Ref<Text> loginButtonLabel;
    Ref<GamesServiceManager> gamesServiceManager;
    bool handlingProcess = false;

    // Scene data: the texts the section shows, and the login label's two keys in the language
    // resource (its TranslatedText follows the state, so a later language change keeps it).
    std::string sectionTitleText = "GAMES SERVICE";
    std::string signedInText = "SIGNED IN";
    std::string signInText = "SIGN IN";
    std::string signedInTextKey;
    std::string signInTextKey;
    float loadingIconTurnSpeed = 270.f; // degrees per second, clockwise

    void awake() override;
    void start() override;
    void update() override;

    void toggleGamesServiceLogin();
    void openLeaderboard();
    void viewAchievements();
    void handleStatusGraphic(bool connected);
    void changeToggleButtonVisibility(bool visible);

  private:
    Routine waitThenSetupUI();
    Routine handleGamesServiceSignIn();
    Routine handleSignInThenViewAddOn(std::string action);

    void viewRequested(std::string_view action);
    bool isConnected() const;
    // True when no sign-in is under way (also when there is no manager to wait for).
    bool signInAttempted() const;
    int savedBestScore() const;

    HOPLINE_FIELDS(gamesServiceSectionLabel, loadingIcon, loginButton, loginButtonLabel, gamesServiceManager,
                   handlingProcess, sectionTitleText, signedInText, signInText, signedInTextKey,
                   signInTextKey, loadingIconTurnSpeed)
};

} // namespace game
