#include "game/autoplay/autoplayer.hpp"

#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/replay/runWatch.hpp"
#include "game/run/runManager.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/landingBox.hpp"
#include "game/world/obstacleKinds.hpp"
#include "platform/physics/rigidbody.hpp"

#include <cmath>

namespace game {
namespace {

// A press comes after this much of the flight (drawn per flight), like a player who looks first;
// still well before 0.65, where a press would only bend the next flight.
constexpr float earliestReaction = 0.05f;
constexpr float latestReaction = 0.3f;
constexpr float lastUsefulProgress = 0.6f;

// Whatever the ball must not touch carries an obstacle kind's lethal tag on its trigger volume.
bool carriesLethal(const Transform& root) {
    for (int i = 0; i < root.childCount(); ++i) {
        const Transform* child = root.getChild(i);
        const GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        if (carriesLethalTag(object) || carriesLethal(*child)) return true;
    }
    return false;
}

bool boxUsable(const Ref<LandingBox>& box, const GameObject* obstacle) {
    const LandingBox* b = box.get();
    if (!b || !b->gameObject().activeInHierarchy()) return false;
    // A box obstacle is placed as a child of the box it slides onto, and starts off beside it.
    if (obstacle && obstacle->activeInHierarchy() && obstacle->transform().parent() == &b->transform())
        return false;
    return !carriesLethal(b->transform());
}

} // namespace

Autoplayer::Autoplayer(Config config) : config_(config), dice_(config.seed) {}

const char* Autoplayer::lossName(Loss loss) {
    switch (loss) {
    case Loss::fall:
        return "fall";
    case Loss::obstacle:
        return "obstacle";
    case Loss::stuck:
        return "stuck";
    }
    return "?";
}

std::string Autoplayer::describe(const Run& run) {
    return "score " + std::to_string(run.score) + ", iCoins " + std::to_string(run.iCoins) + ", continues " +
           std::to_string(run.continues) + ", power-ups " + std::to_string(run.powerUps) + ", loss " +
           lossName(run.loss);
}

bool Autoplayer::findScene() {
    if (manager_ && ball_ && counter_) return true;
    Engine& engine = Engine::current();
    manager_ = Ref<RunManager>(engine.findObjectOfType<RunManager>());
    ball_ = Ref<BallBounceController>(engine.findObjectOfType<BallBounceController>());
    counter_ = Ref<ScoreCounter>(engine.findObjectOfType<ScoreCounter>());
    tutorial_ = Ref<TutorialManager>(engine.findObjectOfType<TutorialManager>());
    if (!manager_ || !ball_ || !counter_) return false;
    gameEndMenu_ = manager_->gameEndMenu;
    // A new run scene: a new run.
    runRecorded_ = lossSeen_ = wasPlaying_ = seenPlaying_ = wasPoweredUp_ = false;
    iCoinsAtStart_ = counter_->iCoinCount;
    continues_ = powerUps_ = flightsWithNoWay_ = 0;
    idleSeconds_ = tutorialShownSeconds_ = 0.f;
    lastScore_ = 0;
    flightEndZ_ = -1.f;
    return true;
}

void Autoplayer::beforeFrame() {
    if (!findScene()) return;
    if (runRecorded_) return; // the replay's curtain is sweeping
    watchRun(*manager_, *ball_, *counter_);
}

void Autoplayer::watchRun(RunManager& manager, BallBounceController& ball, const ScoreCounter& counter) {
    const bool playing = manager.gameStarted;
    if (playing && lossSeen_) {
        ++continues_;
        lossSeen_ = false;
    }
    if (wasPlaying_ && !playing && !lossSeen_) {
        lossSeen_ = true;
        // A fall leaves the ball to gravity; a lethal contact stops it where it is.
        const Rigidbody* body = ball.ballRigidbody.get();
        loss_ = body && !body->isKinematic() ? Loss::fall : Loss::obstacle;
    }
    wasPlaying_ = playing;
    seenPlaying_ = seenPlaying_ || playing;
    if (ball.poweredUpModeActive() && !wasPoweredUp_) ++powerUps_;
    wasPoweredUp_ = ball.poweredUpModeActive();

    if (counter.countedScore != lastScore_ || Time::timeScale() == 0.f) {
        lastScore_ = counter.countedScore;
        idleSeconds_ = 0.f;
    } else {
        idleSeconds_ += Time::unscaledDeltaTime() > 0.f ? Time::unscaledDeltaTime() : 1.f / 60.f;
    }
    handleTutorial();

    // The game-end menu counts once the run has been played: the scene builds it shown.
    const GameObject* end = gameEndMenu_.get();
    if (seenPlaying_ && end && end->activeSelf()) {
        finishRun(loss_);
        return;
    }
    // The offer is left to run out: its "no" path. Anything else that sits still for this long
    // is a stuck run.
    if (idleSeconds_ > config_.stuckAfterSeconds) {
        finishRun(Loss::stuck);
        return;
    }
    if (playing) steer(ball);
}

void Autoplayer::handleTutorial() {
    TutorialManager* tutorial = tutorial_.get();
    const GameObject* menu = tutorial ? tutorial->tutorialMenu.get() : nullptr;
    if (!menu || !menu->activeSelf()) {
        tutorialShownSeconds_ = 0.f;
        return;
    }
    idleSeconds_ = 0.f;
    if (!config_.closeTutorialPanels) return;
    tutorialShownSeconds_ += Time::unscaledDeltaTime() > 0.f ? Time::unscaledDeltaTime() : 1.f / 60.f;
    if (tutorialShownSeconds_ >= config_.tutorialReadingSeconds) performRunCommand(RunCommand::closeTutorial);
}

BoxGroup* Autoplayer::groupAt(float z, const BallBounceController& ball) const {
    // Walk forward from the group landed on last; the first flight has none, so look them all up.
    for (BoxGroup* g = ball.detectedBoxGroup.get(); g; g = g->boxGroupAfterThis.get())
        if (std::abs(g->transform().position().z - z) < 0.5f) return g;
    for (BoxGroup* g : Engine::current().findObjectsOfType<BoxGroup>())
        if (std::abs(g->transform().position().z - z) < 0.5f) return g;
    return nullptr;
}

void Autoplayer::steer(BallBounceController& ball) {
    BallTrack* track = ball.ballTrack.get();
    if (!track || !ball.canBounce || ball.poweredUpModeActive() || track->pointsAreTransitioning()) return;
    const glm::vec3 flightEnd = track->getPoint(1.f);
    if (std::abs(flightEnd.z - flightEndZ_) > 0.5f) {
        flightEndZ_ = flightEnd.z;
        reactAtProgress_ = std::uniform_real_distribution<float>(earliestReaction, latestReaction)(dice_);
        missDrawn_ = false;
        noWaySeen_ = false;
        pressSent_ = false;
    }
    if (ball.t < reactAtProgress_ || ball.t > lastUsefulProgress) return;
    const BoxGroup* group = groupAt(flightEnd.z, ball);
    if (!group) return;
    const GameObject* obstacle = group->obstacleGameObject.get();
    const bool rightOk = boxUsable(group->rightBox, obstacle);
    const bool leftOk = boxUsable(group->leftBox, obstacle);
    const bool endsRight = flightEnd.x > 0.f;
    if ((endsRight && rightOk) || (!endsRight && leftOk)) return;
    if (!(endsRight ? leftOk : rightOk)) { // nowhere to go
        if (!noWaySeen_) ++flightsWithNoWay_;
        noWaySeen_ = true;
        return;
    }
    if (!missDrawn_) {
        missDrawn_ = true;
        missThisFlight_ = std::bernoulli_distribution(config_.missProbability)(dice_);
    }
    if (missThisFlight_) return;
    if (config_.press) {
        if (!pressSent_) config_.press(endsRight);
        pressSent_ = true; // one touch per flight: the bend it starts takes a few frames to show
        return;
    }
    // Through the run's command path, so a recording of this run presses the same.
    performRunCommand(endsRight ? RunCommand::steerLeft : RunCommand::steerRight);
}

void Autoplayer::finishRun(Loss loss) {
    runRecorded_ = true;
    Run run;
    if (const ScoreCounter* counter = counter_.get()) {
        run.score = counter->countedScore;
        run.iCoins = counter->iCoinCount - iCoinsAtStart_;
    }
    run.continues = continues_;
    run.powerUps = powerUps_;
    run.flightsWithNoWay = flightsWithNoWay_;
    run.loss = loss;
    runs_.push_back(run);
    if (onRunFinished) onRunFinished(run);
    if (!config_.replay) return;
    Engine& engine = Engine::current();
    if (RunManager* manager = manager_.get(); manager && loss != Loss::stuck)
        manager->replayGameClicked();
    else
        engine.loadScene(engine.activeScene().name());
}

} // namespace game
