/*
 * Runs the login button, its label and the loading icon, and opens the leaderboard or the
 * achievements, signing in first when needed. The manager owns the sign-in state; the routines
 * here start a sign-in or find one under way, wait for signInAttempted, then bring the button and
 * label in line with isConnected. handlingProcess keeps a second screen request out while the
 * first still waits.
 */
#include "game/services/gamesServiceMenu.hpp"

#include "game/language/labelTranslator.hpp"
#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/services/gamesServiceManager.hpp"

namespace game {

void GamesServiceMenu::awake() {
    if (Text* title = gamesServiceSectionLabel.get()) title->text = sectionTitleText;
}

void GamesServiceMenu::start() {
    // The live manager is looked up here because one built along with this scene may be a copy
    // that has removed itself.
    gamesServiceManager = GamesServiceManager::instance();
    if (!gamesServiceManager) Log::warning("GamesServiceMenu: no games-service manager in this process");
    startRoutine(waitThenSetupUI());
}

void GamesServiceMenu::update() {
    GameObject* icon = loadingIcon.get();
    // At 270 degrees per second a frame of 0.02 s turns the icon by -5.4 degrees. Unscaled time
    // keeps it turning while game time is slowed or stopped.
    if (icon && icon->activeInHierarchy())
        icon->transform().rotate(glm::vec3(0.f, 0.f, -loadingIconTurnSpeed * Time::unscaledDeltaTime()));
}

bool GamesServiceMenu::isConnected() const {
    const GamesServiceManager* manager = gamesServiceManager.get();
    return manager && manager->isConnected;
}

bool GamesServiceMenu::signInAttempted() const {
    const GamesServiceManager* manager = gamesServiceManager.get();
    // A missing manager has to count as finished, or the routines that wait on this would never go
    // on.
    return !manager || manager->signInAttempted;
}

int GamesServiceMenu::savedBestScore() const {
    return savedState().highScore();
}

Routine GamesServiceMenu::waitThenSetupUI() {
    // A sign-in the manager started by itself looks like one the player asked for: the loading
    // icon shows and the button waits, so a press cannot ask the service a second time.
    const bool signingIn = !signInAttempted();
    if (signingIn) {
        changeToggleButtonVisibility(false);
        if (GameObject* icon = loadingIcon.get()) icon->setActive(true);
    }
    co_await waitUntil([this] { return signInAttempted(); });
    handleStatusGraphic(isConnected());
    // Uses the value read before the wait, so the icon and button are put back only if this
    // routine changed them.
    if (signingIn) {
        if (GameObject* icon = loadingIcon.get()) icon->setActive(false);
        changeToggleButtonVisibility(!isConnected());
    }
    if (isConnected()) {
        // isConnected() is true only while the manager is alive, so the reference needs no check
        // of its own.
        gamesServiceManager->postHighscoreToLeaderboard(savedBestScore());
        changeToggleButtonVisibility(false);
    }
}

void GamesServiceMenu::toggleGamesServiceLogin() {
    if (!isConnected()) startRoutine(handleGamesServiceSignIn());
}

Routine GamesServiceMenu::handleGamesServiceSignIn() {
    GamesServiceManager* manager = gamesServiceManager.get();
    // Leaves before the button is touched; otherwise it would stay disabled with no answer to
    // come.
    if (!manager) co_return;
    changeToggleButtonVisibility(false);
    if (GameObject* icon = loadingIcon.get()) icon->setActive(true);
    manager->signInToGamesService();
    co_await waitUntil([this] { return signInAttempted(); });
    // The manager is looked up again because it may have been destroyed during the wait.
    if (GamesServiceManager* answered = gamesServiceManager.get())
        answered->postHighscoreToLeaderboard(savedBestScore()); // reported only if the sign-in worked
    handleStatusGraphic(isConnected());
    if (GameObject* icon = loadingIcon.get()) icon->setActive(false);
    // Only a failure gives the button back, for another try; after a success it stays disabled.
    if (!isConnected()) changeToggleButtonVisibility(true);
}

void GamesServiceMenu::openLeaderboard() {
    viewRequested(viewLeaderboardAction);
}

void GamesServiceMenu::viewAchievements() {
    viewRequested(viewAchievementsAction);
}

void GamesServiceMenu::viewRequested(std::string_view action) {
    // A tap during a pending request is dropped, not queued.
    if (handlingProcess) return;
    GamesServiceManager* manager = gamesServiceManager.get();
    if (!manager) return;
    handlingProcess = true;
    if (!manager->isConnected) {
        // The action is copied into a string so that the routine owns its text across the wait.
        startRoutine(handleSignInThenViewAddOn(std::string(action))); // clears handlingProcess
        return;
    }
    if (action == viewLeaderboardAction)
        manager->viewLeaderboard();
    else
        manager->viewAchievementsBoard();
    handlingProcess = false;
}

Routine GamesServiceMenu::handleSignInThenViewAddOn(std::string action) {
    startRoutine(handleGamesServiceSignIn());
    // The sign-in routine must have lowered signInAttempted before this first tests it. Were the
    // flag still true from an earlier attempt, the wait would end at once and the old state would
    // pass for the answer.
    co_await waitUntil([this] { return signInAttempted(); });
    GamesServiceManager* manager = gamesServiceManager.get();
    if (!isConnected()) {
        Log::warning("Connection Error! Could not login to Social Network.");
    } else if (action == viewLeaderboardAction) {
        manager->viewLeaderboard();
    } else if (action == viewAchievementsAction) {
        manager->viewAchievementsBoard();
    }
    // Cleared after a failure too, so the next tap can try again.
    handlingProcess = false;
}

void GamesServiceMenu::handleStatusGraphic(bool connected) {
    Text* label = loginButtonLabel.get();
    if (!label) return;
    label->text = connected ? signedInText : signInText;
    auto* property = label->getComponent<TranslatedText>();
    const std::string& key = connected ? signedInTextKey : signInTextKey;
    // Without a TranslatedText or a key, the plain text set above stays on the label.
    if (!property || key.empty()) return;
    property->textKey = key;
    // In the chosen language at once when the scene's table is loaded; otherwise its next
    // reassignment translates it under the new key.
    if (const auto* texts = findObjectOfType<LabelTranslator>(); texts && texts->languageTable.hasLanguage())
        if (std::optional<std::string> translated = texts->languageTable.find(key)) label->text = *translated;
}

void GamesServiceMenu::changeToggleButtonVisibility(bool visible) {
    if (Button* button = loginButton.get()) button->interactable = visible;
}

} // namespace game
