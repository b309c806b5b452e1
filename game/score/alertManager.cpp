/*
 * Puts messages in the run's alert box and tracks the player's rank. Every message goes through
 * showAlertText, which writes the label and starts a routine that shows the box, flashes it in,
 * waits and flashes it out. startSequence must run first: it finds the label and the box component
 * and sets the starting rank. From then on update polls the score counter for a passed best and
 * for higher ranks, and each new rank is also reported as an achievement.
 */
#include "game/score/alertManager.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/alertBox.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "game/world/effectSound.hpp"
#include "platform/core/random.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/services.hpp"

#include <algorithm>

namespace game {

void AlertManager::awake() {
    // Given its counter, the alerts register with it: the score knows them only as SpeedAlerts.
    if (ScoreCounter* counter = scoreCounter.get())
        if (!counter->alerts) counter->alerts = Ref<AlertManager>(*this);
    audioSource = getComponent<AudioSource>();
    // The scene is searched only when no gate was assigned, so a gate set in the scene data wins.
    if (!soundEffects) soundEffects = Engine::current().findObjectOfType<SoundEffectGate>();
}

void AlertManager::start() {
    startRoutine(startSequence());
}

bool AlertManager::soundIsAllowed() const {
    return effectSoundAllowed(soundEffects);
}

void AlertManager::playAlertSound() {
    if (!soundIsAllowed()) return;
    if (AudioSource* source = audioSource.get()) source->play();
}

Routine AlertManager::startSequence() {
    if (GameObject* box = alertBoxObject.get()) {
        // The label is taken from the box's first child, so the order of the children in the scene
        // matters.
        if (const Transform* first = box->transform().getChild(0))
            textBox = first->gameObject().getComponent<Text>();
        alertBox = box->getComponent<AlertBox>();
        // Hidden only after both lookups; doAlertFlashAnimation activates it again for each
        // message.
        box->setActive(false);
    }
    // A rank table whose first threshold lies above the best would give rank -1, which indexes
    // nothing; such a player simply stands on the first rank.
    currentRankId = std::max(0, checkNewRankId(ScoreCounter::highScore()));
    // The rank is set before this wait, so it is already in place while the delay runs.
    co_await waitForSeconds(startingAlertDelay);
    if (TutorialManager::tutorialModeActive)
        showAlertText(tutorialStartText);
    else if (!startingDistractionTexts.empty())
        showAlertText(startingDistractionTexts[static_cast<size_t>(
            Random::range(0, static_cast<int>(startingDistractionTexts.size())))]);
}

void AlertManager::update() {
    const ScoreCounter* counter = scoreCounter.get();
    if (!counter) return;
    currentScore = counter->countedScore;
    if (counter->highScorePassed && !doneHighScoreCelebration) {
        doneHighScoreCelebration = true;
        savedState().setHighScoreCelebrationDue(true);
        // "PlayCount" is the place in the three-run advert cycle: no alert in a cycle's first run.
        if (counter->playCount > 1) showAlertText(highScorePassedText);
    }
    // startSequence starts the rank at 0 or above and the code below only raises it, so the cast
    // cannot wrap.
    const auto rank = static_cast<size_t>(currentRankId);
    if (counter->highScorePassed && rank < rankingsScores.size() &&
        rankingsScores[rank] < static_cast<float>(currentScore)) {
        // With thresholds 0, 50 and 100, rank 0 and a score of 60, this returns 1, so the rank
        // rises. At a score of 30 it returns 0 and nothing happens.
        const int reached = checkNewRankId(currentScore);
        if (reached > currentRankId) {
            const int passed = currentRankId;
            currentRankId = reached;
            // The names may be fewer than the thresholds: a rank without a name shows no alert but
            // is still reported below. After a jump over several ranks only the highest one's name
            // is shown.
            if (static_cast<size_t>(reached) < rankingsNames.size())
                showAlertText(rankingsNames[static_cast<size_t>(reached)]);
            // A rank jumped over (a power-up flight) is reached as well: its achievement too.
            for (int rank = passed + 1; rank <= reached; ++rank)
                reportAchievement(rank);
        }
    }
}

void AlertManager::showAlertText(const std::string& text) {
    if (Text* label = textBox.get()) label->text = text;
    startRoutine(doAlertFlashAnimation());
}

void AlertManager::showTutorialCompleteAlert() {
    showAlertText(tutorialCompleteText);
}

// Finds the first threshold above the score and steps one back, so the thresholds must ascend.
// With 10, 50 and 100, a score of 50 gives 1, 200 gives 2 and 5 gives -1; an empty table also
// gives -1.
int AlertManager::checkNewRankId(int Score) const {
    for (size_t j = 0; j < rankingsScores.size(); ++j)
        if (rankingsScores[j] > static_cast<float>(Score)) return static_cast<int>(j) - 1;
    return static_cast<int>(rankingsScores.size()) - 1;
}

void AlertManager::reportAchievement(int rank) {
    GamesService& service = Services::gamesService();
    if (!service.isSignedIn()) return;
    const std::optional<std::string> id = GamesServiceIds::rankAchievement(rank);
    // A rank with no achievement is passed over quietly, while one whose identifier is present but
    // empty is logged below as a gap in the settings.
    if (!id) return;
    if (id->empty()) {
        Log::warning("AlertManager: no identifier set for the achievement of rank " + std::to_string(rank));
        return;
    }
    service.reportProgress(*id, 100.0, [](bool) {});
}

// The box is made active before flashIn starts the motion, and it is not deactivated here: the box
// hides itself once flashOut's last leg is done.
Routine AlertManager::doAlertFlashAnimation() {
    playAlertSound();
    if (GameObject* box = alertBoxObject.get()) box->setActive(true);
    if (AlertBox* property = alertBox.get()) property->flashIn();
    co_await waitForSeconds(alertShownSeconds);
    playAlertSound();
    // The reference is resolved again after the wait, because the box may have gone in the
    // meantime.
    if (AlertBox* property = alertBox.get()) property->flashOut();
}

} // namespace game
