/*
 * Runs the home menu: start fills in the best score and rank, and the button handlers lead to a
 * scene load, a dialog or an outside page. Leaving the menu goes through activateCurtain, which
 * hands a destination name to the curtain or, without one, acts on it at once. Erasing takes the
 * longest path: confirmation, sweep, totallyEraseEveryData, then a delayed load of the init scene.
 * The celebration flag and last rank are kept in the saved state, so reopening the menu does not
 * repeat a signal already shown.
 */
#include "game/home/homeManager.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/home/homeTransition.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "game/score/numberForms.hpp"
#include "game/services/gamesServiceManager.hpp"
#include "game/services/remoteSettingsManager.hpp"
#include "platform/app/settings.hpp"
#include "platform/input/backKey.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"

namespace game {

namespace {
// Seconds between the erase request reaching this controller and the init scene's load.
constexpr float eraseDelay = 1.f;

void playOpeningSound(GameObject* window) {
    if (!window) return;
    if (auto* sounds = window->getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
}
} // namespace

void HomeManager::awake() {
    Time::setTimeScale(1.f);
    // The curtain covers the screen from the first frame and slides away by itself.
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
}

void HomeManager::start() {
    // The flag is static and outlives the scene: playGameClicked leaves it false, so without this
    // reset the back key would stay dead after a return from the game.
    allowedToQuit = true;
    if (GameObject* canvas = loadingScreenCanvas.get())
        curtain = Ref<HomeTransition>(canvas->getComponentInChildren<HomeTransition>(true));
    remoteSettingsManager = Ref<RemoteSettingsManager>(RemoteSettingsManager::instance());
    gamesServiceManager = Ref<GamesServiceManager>(GamesServiceManager::instance());
    // Set without notifying, so showing the saved choice does not count as the player changing it.
    if (Dropdown* choice = controlTypeDropDown.get())
        choice->setValueWithoutNotify(savedState().controlType());
    reloadHighscoreDisplay();
}

void HomeManager::update() {
    if (Input::getKeyDown(Key::Escape) && allowedToQuit && !platform::BackKey::spentThisFrame())
        Application::quit();
}

int HomeManager::highScore() const {
    return savedState().highScore();
}

void HomeManager::reloadHighscoreDisplay() {
    const int best = highScore();
    if (best < 0) return;
    if (Text* display = highScoreDisplayer.get()) display->text = thousandsForm(best);
    SavedState saved = savedState();
    if (saved.highScoreCelebrationDue()) {
        // Cleared before the signal shows, so a second reload finds nothing due.
        saved.setHighScoreCelebrationDue(false);
        if (GameObject* signal = highscorePassedSignalGraphic.get()) signal->setActive(true);
    }
    // With no score yet there is no rank: the whole panel goes, and updateRank is skipped so the
    // saved last rank stays untouched.
    if (best <= 0) {
        if (Text* rank = rankDisplayer.get())
            if (Transform* panel = rank->transform().parent()) panel->gameObject().setActive(false);
        return;
    }
    updateRank(best);
}

// Finds the first threshold above the score and takes the name just before it. With thresholds 0,
// 100 and 500, a score of 250 stops at j = 2 and gets name 1; exactly 100 also gets name 1, since
// a threshold belongs to the rank it opens. A score of 600 runs off the end and changes nothing.
void HomeManager::updateRank(int highscore) {
    const float score = static_cast<float>(highscore);
    size_t j = 0;
    while (j < rankingsScores.size() && !(rankingsScores[j] > score))
        ++j;
    // At or past the last threshold, or below the first (a table the scene got wrong): the
    // display stays as it is rather than reading outside the names.
    if (j == rankingsScores.size() || j == 0 || j - 1 >= rankingsNames.size()) return;
    const std::string& name = rankingsNames[j - 1];
    if (Text* display = rankDisplayer.get()) {
        display->text = name;
        if (j - 1 < rankingsTextKeys.size())
            if (auto* property = display->getComponent<TranslatedText>()) {
                // LabelTranslator reads this key whenever it reassigns its labels, so a stale key
                // would bring back the previous rank's name.
                property->textKey = rankingsTextKeys[j - 1];
                // In the shown language at once when the texts are already translated: the
                // saved name is the English one, never to be seen in another language.
                if (const auto* texts = findObjectOfType<LabelTranslator>();
                    texts && texts->languageTable.hasLanguage())
                    if (auto translated = texts->languageTable.find(property->textKey))
                        display->text = *translated;
            }
    }
    SavedState saved = savedState();
    // Compares the untranslated name, so a change of language alone raises no signal.
    if (saved.lastRank() == name) return;
    saved.setLastRank(name);
    if (GameObject* signal = rankIncreaseSignalGraphic.get()) signal->setActive(true);
}

void HomeManager::changeControlType(int value) {
    savedState().setControlType(value);
}

void HomeManager::playGameClicked() {
    // Barred before the sweep begins, so a back press during it cannot quit the game.
    allowedToQuit = false;
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toGame");
}

void HomeManager::playTutorialAgain() {
    allowedToQuit = false;
    // The destination is the same as for a normal game; only this saved flag tells the two apart,
    // so it must be set before the scene changes.
    savedState().setTutorialMode(true);
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toGame");
}

void HomeManager::eraseGameClicked() {
    GameObject* dialog = eraseGameDialog.get();
    if (!dialog) return;
    dialog->setActive(true);
    playOpeningSound(dialog);
}

void HomeManager::cancelEraseClicked() {
    if (GameObject* dialog = eraseGameDialog.get()) dialog->setActive(false);
}

// Erases nothing itself: the curtain calls totallyEraseEveryData once it covers the screen.
void HomeManager::confirmEraseClicked() {
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toEraseData");
}

void HomeManager::totallyEraseEveryData() {
    startRoutine(waitBeforeErasingData());
}

Routine HomeManager::waitBeforeErasingData() {
    co_await waitForSeconds(eraseDelay);
    // Recorded before the load, so the request is already in place when the init scene starts.
    savedState().requestFirstRunSetUp();
    Engine::current().loadScene(initSceneName);
}

void HomeManager::rateGameClicked() {
    openApplicationStore();
}

void HomeManager::openApplicationStore() {
    Application::openUrl(Settings::active().get("store_page_url"));
}

void HomeManager::closeGameUpdateAlertBox() {
    if (GameObject* dialog = gameUpdateAlertBox.get()) dialog->setActive(false);
}

void HomeManager::facebookPageClicked() {
    Application::openUrl(Settings::active().get("social_page_1_url"));
}

void HomeManager::instagramPageClicked() {
    Application::openUrl(Settings::active().get("social_page_2_url"));
}

void HomeManager::activateCurtain(const std::string& destination) {
    if (HomeTransition* homeCurtain = curtain.get()) {
        homeCurtain->activateTransition(destination);
        return;
    }
    // Without a curtain the player must still get where they asked to go.
    Log::warning("HomeManager: no curtain in the scene; going to '" + destination + "' at once");
    // These names must match the ones HomeTransition takes; any other leaves the player on the
    // menu.
    if (destination == "toGame")
        Engine::current().loadScene(gameSceneName);
    else if (destination == "toEraseData")
        totallyEraseEveryData();
}

} // namespace game
