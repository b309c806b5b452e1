/*
 * Shows short texts in one alert box during a run: an opening line, the passed high score and a
 * newly reached rank. The start routine finds the box's parts and the rank to begin from; update
 * then polls the counter every frame and compares its score with that rank. Each alert goes
 * through showAlertText, which sets the shared label and starts a flash routine, so a later alert
 * replaces the text of one still showing.
 */
#include "game/progress/alertManager.hpp"

#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/flow/TutorialManager.hpp"
#include "game/flow/savedState.hpp"
#include "game/progress/alertBoxProperty.hpp"
#include "game/progress/game_collectablesCounter.hpp"
#include "game/services/HalvernGPGSIds.hpp"
#include "platform/core/random.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/services.hpp"

#include <algorithm>

namespace game {

void alertManager::awake() {
    audioSource = getComponent<AudioSource>();
    if (!sfxManager) sfxManager = Engine::current().findObjectOfType<Sfx_Manager>();
}

void alertManager::start() {
    startRoutine(startSequence());
}

bool alertManager::soundIsAllowed() const {
    // Without the scene's sound gate the stored sound setting decides.
    if (const Sfx_Manager* sfx = sfxManager.get()) return sfx->soundIsAllowed;
    return Store::active().getInt(keys::Sound_Status) == 1;
}

void alertManager::playAlertSound() {
    if (!soundIsAllowed()) return;
    if (AudioSource* source = audioSource.get()) source->play();
}

Routine alertManager::startSequence() {
    if (GameObject* box = alertDisplayerUI.get()) {
        // The label must sit on the box's first child; without it alerts still flash, but no text
        // is set.
        if (const Transform* first = box->transform().getChild(0))
            textBox = first->gameObject().getComponent<Text>();
        alertDisplayerProperty = box->getComponent<alertBoxProperty>();
        box->setActive(false);
    }
    // A rank table whose first threshold lies above the best would give rank -1, which indexes
    // nothing; such a player simply stands on the first rank.
    currentRankID = std::max(0, checkNewRankID(game_collectablesCounter::highScore()));
    // The starting rank is set before this wait, because update keeps polling meanwhile.
    co_await waitForSeconds(startingAlertDelay);
    if (TutorialManager::TutorialModeActive)
        showAlertText(tutorialStartText);
    else if (!startingDistractionTexts.empty())
        showAlertText(startingDistractionTexts[static_cast<size_t>(
            Random::range(0, static_cast<int>(startingDistractionTexts.size())))]);
}

void alertManager::update() {
    const game_collectablesCounter* counter = GCC.get();
    if (!counter) return;
    currentScore = counter->countedScore;
    if (counter->highScorePassed && !doneHighScoreCelebration) {
        doneHighScoreCelebration = true;
        // Stored even when the alert below is withheld, so the home scene still learns of the new
        // best.
        Store::active().setString(keys::doHighScoreCelebrationInHome, savedTrue);
        // "PlayCount" is the place in the three-run advert cycle: no alert in a cycle's first run.
        if (counter->playCount > 1) showAlertText(HighScorePassedText);
    }
    const auto rank = static_cast<size_t>(currentRankID);
    if (counter->highScorePassed && rank < rankingsScores.size() &&
        rankingsScores[rank] < static_cast<float>(currentScore)) {
        // A fast score can skip ranks: from rank 0 with thresholds 0, 100 and 500, a score of 600
        // gives 2 at once, and rank 1 gets neither alert nor achievement.
        const int reached = checkNewRankID(currentScore);
        if (reached > currentRankID) {
            currentRankID = reached;
            // A rank without a name loses only its alert; its achievement is still reported.
            if (static_cast<size_t>(reached) < rankingsNames.size())
                showAlertText(rankingsNames[static_cast<size_t>(reached)]);
            update_GooglePlayAchievement(reached);
        }
    }
}

void alertManager::showAlertText(const std::string& text) {
    if (Text* label = textBox.get()) label->text = text;
    startRoutine(doAlertFlashAnimation());
}

void alertManager::showTutorialCompleteAlert() {
    showAlertText(tutorialCompleteText);
}

// Needs ascending thresholds. With 0, 100 and 500, a score of 100 gives 1, since only a greater
// threshold stops the loop; a score below the first, or an empty table, gives -1.
int alertManager::checkNewRankID(int Score) const {
    for (size_t j = 0; j < rankingsScores.size(); ++j)
        if (rankingsScores[j] > static_cast<float>(Score)) return static_cast<int>(j) - 1;
    return static_cast<int>(rankingsScores.size()) - 1;
}

void alertManager::update_GooglePlayAchievement(int rank) {
    GamesService& service = Services::gamesService();
    if (!service.isSignedIn()) return;
    const std::optional<std::string> id = HalvernGPGSIds::rankAchievement(rank);
    // No value ends quietly, while an empty identifier is logged and never sent.
    if (!id) return;
    if (id->empty()) {
        Log::warning("alertManager: no identifier set for the achievement of rank " + std::to_string(rank));
        return;
    }
    service.reportProgress(*id, 100.0, [](bool) {});
}

Routine alertManager::doAlertFlashAnimation() {
    playAlertSound();
    if (GameObject* box = alertDisplayerUI.get()) box->setActive(true);
    if (alertBoxProperty* property = alertDisplayerProperty.get()) property->flashIn();
    // The references are read again after this wait, as the box may be gone by then.
    co_await waitForSeconds(alertShownSeconds);
    playAlertSound();
    if (alertBoxProperty* property = alertDisplayerProperty.get()) property->flashOut();
}

} // namespace game
