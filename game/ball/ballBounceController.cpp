#include "game/ball/ballBounceController.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/playerComfort.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/ball/ballCamera.hpp"
#include "game/ball/ballEnergyAura.hpp"
#include "game/ball/ballSpin.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/ball/swipeSteering.hpp"
#include "game/run/runControl.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxGlow.hpp"
#include "game/world/boxSpawner.hpp"
#include "game/world/effectSound.hpp"
#include "game/world/innerRingBumper.hpp"
#include "game/world/landingBox.hpp"
#include "game/world/obstacleKinds.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/layerMask.hpp"
#include "platform/physics/physics.hpp"

#include <string>

namespace game {
namespace {

constexpr float touchdownDrop = 0.3f;         // the landing burst sits on the box's top
constexpr float fallSecondsBeforeBlast = 1.f; // the player sees the ball drop before it bursts
constexpr float powerUpLookAhead = 60.f;      // ten group steps
constexpr int powerUpScore = 10;
// Counts the group the ray finds and those linked after it, so 3 means that group and the next
// two.
constexpr int clearedGroupsAhead = 3;
constexpr float chargedMusicVolume = 0.6f; // the aura's hum comes through
constexpr float powerFadeFromProgress = 0.8f;

bool isLethal(const Collider& other) {
    return carriesLethalTag(other.gameObject());
}

} // namespace

void BallBounceController::awake() {
    int skin = savedState().currentBallSkin();
    if (skin < 0 || skin >= static_cast<int>(allBallSkins.size())) {
        if (!allBallSkins.empty())
            Log::warning("BallBounceController: ball skin " + std::to_string(skin) +
                         " is unknown, using skin 0");
        skin = 0;
    }
    if (!allBallSkins.empty() && allBallSkins[static_cast<size_t>(skin)]) {
        GameObject& model = instantiate(allBallSkins[static_cast<size_t>(skin)], &transform());
        model.addComponent<BallSpin>();
        instantiatedBall_ = Ref<GameObject>(model);
    }
    ballRigidbody = getComponent<Rigidbody>();
    audioSource_ = getComponent<AudioSource>();
    if (AudioSource* source = audioSource_.get()) source->setClip(ballBounceSound);
    bounceDurationInUse = bounceDuration;
    if (BallTrack* track = ballTrack.get())
        if (!track->ballController) track->ballController = Ref<BallBounceController>(*this);
}

void BallBounceController::start() {
    if (RunControl* manager = runManager.get())
        manager->returnWorldToBeginning.add<&BallBounceController::worldPositionResetActivated>(this);
    boxLayerMask_ = LayerMask::getMask("boxPlatformMask");
    nextTenBoxGroupLayerMask_ = LayerMask::getMask("boxPlatformGroupMask");
    if (TutorialManager::tutorialModeActive) {
        // The tutorial teaches the buttons, whatever the stored choice.
        savedState().setControlType(1);
        if (SwipeSteering* swipe = swipeSensor.get()) swipe->gameObject().setActive(false);
        waitToExecuteTutorialStep_ = true;
        // The buttons come with the first lesson, which teaches them: a press before it would
        // leave that lesson nothing to teach.
        steeringTaught_ = false;
        showControlButtons(false);
        tutorialStepsRoutine_ = startRoutine(waitThenExecuteTutorialSteps());
        return;
    }
    if (savedState().controlType() != 0) {
        if (SwipeSteering* swipe = swipeSensor.get()) swipe->gameObject().setActive(false);
        return;
    }
    if (SwipeSteering* swipe = swipeSensor.get()) {
        swipe->rightSwipedEvent.add<&BallBounceController::moveBallRightClicked>(this);
        swipe->leftSwipedEvent.add<&BallBounceController::moveBallLeftClicked>(this);
    }
    showControlButtons(false);
}

void BallBounceController::showControlButtons(bool shown) {
    for (const Ref<GameObject>& button : controlButtons)
        if (GameObject* b = button.get()) b->setActive(shown);
}

void BallBounceController::update() {
    const RunControl* manager = runManager.get();
    BallTrack* track = ballTrack.get();
    if (!manager || !manager->gameStarted || !canBounce || !track) return;
    if (!isBeingAssisted) t += Time::deltaTime() / bounceDurationInUse;
    transform().setPosition(track->getPoint(t));
    if (t < 1.f) return;

    canBounce = false;
    if (startedPowerUp) endPowerUpFlight();
    const glm::vec3 down = -transform().up();
    if (Physics::raycast(transform().position(), down, rayLength_, boxLayerMask_, &boxHit_)) {
        if (Collider* box = boxHit_.collider.get()) land(*box);
        startRoutine(waitThenBounce());
        return;
    }
    if (Rigidbody* body = ballRigidbody.get()) body->setKinematic(false);
    startRoutine(fallThenExplode());
}

void BallBounceController::land(Collider& box) {
    detectedBox = box.getComponentInParent<LandingBox>();
    readObstacleDetails();
    PlayerComfort::feel(HapticPattern::tick);
    if (ParticleSystem* touchdown = ballTouchdownEffect.get()) {
        touchdown->transform().setPosition(transform().position() - glm::vec3(0.f, touchdownDrop, 0.f));
        touchdown->play();
    }
    BallTrack* track = ballTrack.get();
    track->ballFinishedTrack(transform().position());
    track->switchToRegularBounce();
    t = 0.f;
    if (poweredUpModeActive_) {
        launchPowerUpFlight();
    } else {
        if (ScoreCounter* counter = scoreCounter.get()) counter->ballFinishedBounce(1, false);
        bounceDurationInUse = bounceDuration;
        if (leftMoveHeld)
            track->pointTrackTowardsX(-steeringStep);
        else if (rightMoveHeld)
            track->pointTrackTowardsX(steeringStep);
        else
            track->switchToRegularBounce();
    }
    leftMoveHeld = false;
    rightMoveHeld = false;
}

void BallBounceController::readObstacleDetails() {
    LandingBox* box = detectedBox.get();
    BoxGroup* group = box ? box->getComponentInParent<BoxGroup>() : nullptr;
    detectedBoxGroup = group;
    if (!group) return;
    currentObstacle_ = group->spawnedObstacle;
    currentBoxGroupState = group->boxGroupState;
    if (const BoxGroup* next = group->boxGroupAfterThis.get()) {
        nextObstacle_ = next->spawnedObstacle;
        nextBoxGroupState = next->boxGroupState;
    }
    // A group with an obstacle gets no bump: the ball is not meant to be welcome there.
    if (currentObstacle_ != SpawnableObstacle::nothing) return;
    if (InnerRingBumper* ring = box->innerRingBumper.get()) ring->doBumpAnimation();
    if (BoxGlow* glow = box->getComponent<BoxGlow>()) {
        glow->showTouchedGlow();
        glow->showCollisionSignGraphic();
    }
}

// land() has already set t to 0, so the ball rests on its box for bounceDelay and then leaves from
// the start of the track.
Routine BallBounceController::waitThenBounce() {
    co_await waitForSeconds(bounceDelay);
    canBounce = true;
}

void BallBounceController::steer(float xDelta) {
    BallTrack* track = ballTrack.get();
    if (!track || !steeringAccepted()) return;
    // The player's own press: from here on the run's score may become the best.
    if (ScoreCounter* counter = scoreCounter.get()) counter->ownPressMade = true;
    playSound(ballBounceSound);
    if (static_cast<double>(t) < bendsCurrentFlightBefore) {
        // The last press in the window decides, even over a bend still under way.
        if (!track->pointTrackTowardsX(xDelta)) return;
        leftMoveHeld = rightMoveHeld = false;
        startRoutine(tryAssistedPlay());
        if (ParticleSystem* effect = powerJumpEffect.get()) effect->play();
        return;
    }
    // Too late to bend this flight: the next one bends from its start, toward the last side pressed.
    leftMoveHeld = xDelta < 0.f;
    rightMoveHeld = xDelta > 0.f;
}

bool BallBounceController::steeringAccepted() const {
    const RunControl* manager = runManager.get();
    // Not in charged mode nor in the power-up flight (the flight is fixed), nor while the run
    // counts down to moving again: a press then would act only later, when the player no longer
    // expects it.
    return manager && manager->gameStarted && steeringTaught_ && !poweredUpModeActive_ &&
           !manager->resumeCountdownRunning();
}

Routine BallBounceController::tryAssistedPlay() {
    // An earlier press needs no hold, since enough of the flight is left for the bend. If the
    // track goes away the wait ends, so t cannot stay frozen.
    if (t > assistedAfter) {
        // Hold the ball at its progress, carried sideways by the bend, so it always completes
        // the move before it comes down.
        isBeingAssisted = true;
        co_await waitWhile([this] {
            const BallTrack* track = ballTrack.get();
            return track && track->pointsAreTransitioning();
        });
    }
    isBeingAssisted = false;
}

Routine BallBounceController::waitThenExecuteTutorialSteps() {
    while (waitToExecuteTutorialStep_) {
        co_await waitUntil([this] {
            const BoxSpawner* spawner = boxSpawner.get();
            return t > 0.2f && spawner && nextBoxGroupState == spawner->currentTutorialChallenge();
        });
        if (!steeringTaught_) {
            steeringTaught_ = true;
            showControlButtons(true);
        }
        if (BoxSpawner* spawner = boxSpawner.get()) spawner->callTutorial();
        co_await waitUntil([this] {
            const BoxSpawner* spawner = boxSpawner.get();
            return !canBounce && spawner && currentBoxGroupState == spawner->currentTutorialChallenge();
        });
        Log::info("Tutorial passed 1");
        BoxSpawner* spawner = boxSpawner.get();
        waitToExecuteTutorialStep_ = spawner && spawner->completedTutorialStep(currentBoxGroupState);
        Log::info(std::string("Tutorial to continue: ") + (waitToExecuteTutorialStep_ ? "True" : "False"));
    }
}

void BallBounceController::onTriggerEnter(Collider& other) {
    const RunControl* manager = runManager.get();
    if (!manager || !manager->gameStarted) return;
    if (isLethal(other)) {
        destructionEffect();
        ballDeathTriggered();
    }
    if (other.compareTag("Power up")) powerUpPickedUp();
}

void BallBounceController::destructionEffect() {
    if (GameObject* model = instantiatedBall_.get()) model->setActive(false);
    if (explodeParticles)
        instantiate(explodeParticles, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    if (BallCamera* camera = runCamera.get()) camera->doGameOverCameraShake();
}

void BallBounceController::ballDeathTriggered() {
    if (AudioSource* source = audioSource_.get()) source->setClip(ballDeathSound);
    if (soundIsAllowed())
        if (AudioSource* source = audioSource_.get()) source->play();
    PlayerComfort::feel(HapticPattern::loss);
    if (RunControl* manager = runManager.get()) manager->ballDestroyed();
}

Routine BallBounceController::fallThenExplode() {
    // The loss is reported as the fall begins; only the burst waits for the second to pass.
    ballDeathTriggered();
    co_await waitForSeconds(fallSecondsBeforeBlast);
    if (Rigidbody* body = ballRigidbody.get()) {
        // Ends the fall, so the burst appears where the ball stopped and the body does not keep
        // dropping behind the game-end menu.
        body->setKinematic(true);
        body->setVelocity(glm::vec3(0.f));
    }
    destructionEffect();
}

void BallBounceController::prepareBallForGameContinuation() {
    BallTrack* track = ballTrack.get();
    if (!track) return;
    track->prepareMovementTrackForContinuation();
    if (GameObject* model = instantiatedBall_.get()) model->setActive(true);
    track->switchToRegularBounce();
    if (Rigidbody* body = ballRigidbody.get()) body->setKinematic(true);
    // A loss in charged mode or in a power-up flight ends power-up mode: the continued run
    // starts with a normal flight of the normal duration, and the aura goes.
    if (poweredUpModeActive_) endPowerUpEffects();
    poweredUpModeActive_ = false;
    startedPowerUp = false;
    bounceDurationInUse = bounceDuration;
    leftMoveHeld = rightMoveHeld = false;
    t = 0.f;
    transform().setPosition(track->getPoint(0.f));
    if (AudioSource* source = audioSource_.get()) source->setClip(ballBounceSound);
    // A tutorial lesson lost with the run comes again: its group goes back just ahead and its card
    // shows again on the way there, however far the lesson had got.
    if (waitToExecuteTutorialStep_) {
        BoxSpawner* spawner = boxSpawner.get();
        if (BoxGroup* group = detectedBoxGroup.get(); spawner && group)
            spawner->resumeTutorialLessonsAfter(*group);
        stopRoutine(tutorialStepsRoutine_);
        tutorialStepsRoutine_ = startRoutine(waitThenExecuteTutorialSteps());
    }
    if (detectedBox) readObstacleDetails();
    // The ball stands on its box, with the camera behind it, before the curtain uncovers the
    // screen; it leaves a short beat after the run is back on.
    if (BallCamera* camera = runCamera.get()) camera->snapBehindBall();
    canBounce = false;
    startRoutine(readyBeatThenBounce());
}

Routine BallBounceController::readyBeatThenBounce() {
    co_await waitUntil([this] {
        const RunControl* manager = runManager.get();
        return !manager || manager->gameStarted;
    });
    co_await waitForSeconds(readyBeatAfterContinue);
    canBounce = true;
}

void BallBounceController::doEnergyBlastClicked() {
    const RunControl* manager = runManager.get();
    if (!manager || !manager->gameStarted || poweredUpModeActive_) return;
    if (blastEffect) instantiate(blastEffect, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    if (BallCamera* camera = runCamera.get()) camera->doStrongCameraShake();
}

void BallBounceController::worldPositionResetActivated(float farthestWorldPoint) {
    // The ball follows its track, which carries its own world-reset mover.
    (void)farthestWorldPoint;
}

void BallBounceController::powerUpPickedUp() {
    PlayerComfort::feel(HapticPattern::powerUp);
    // A second pickup before the first power is spent makes a fresh aura; the first one ends,
    // or its hum would loop and its glow hang on the ball for the rest of the run.
    if (BallEnergyAura* earlier = instantiatedPowerUpEffectAura.get()) earlier->doneWithPowerup();
    if (BallEnergyAura* aura =
            BallEnergyAura::wearNew(powerUpEnergyEffect, transform(), keptPowerUpEffect_)) {
        instantiatedPowerUpEffect = Ref<GameObject>(aura->gameObject());
        instantiatedPowerUpEffectAura = Ref<BallEnergyAura>(*aura);
        aura->enteringPoweredUpMode();
    }
    if (MusicManager* music = musicManager.get()) music->changeVolume(chargedMusicVolume);
    poweredUpModeActive_ = true;
}

void BallBounceController::launchPowerUpFlight() {
    BallTrack* track = ballTrack.get();
    bounceDurationInUse = bounceDurationOnPowerUp;
    track->switchToPowerUpBounceTrack();
    // The aura's flight particles (inPoweredUpMode) and the aura's sound fade near the end of the
    // flight (waitThenReducePowerupEffect) join with the ball's power effects.
    if (BallCamera* camera = runCamera.get()) camera->doBallPowerupCameraShake();
    const glm::vec3 origin = transform().position() + glm::vec3(0.f, 0.f, powerUpLookAhead);
    if (Physics::raycast(origin, -transform().up(), rayLength_, nextTenBoxGroupLayerMask_,
                         &nextTenBoxGroupHit_)) {
        const Collider* hit = nextTenBoxGroupHit_.collider.get();
        BoxGroup* group = hit ? hit->getComponent<BoxGroup>() : nullptr;
        for (int i = 0; i < clearedGroupsAhead && group; ++i) {
            group->prepareForBallPowerupLanding();
            group = group->boxGroupAfterThis.get();
        }
    }
    if (ScoreCounter* counter = scoreCounter.get()) counter->ballFinishedBounce(powerUpScore, true);
    if (BallEnergyAura* aura = instantiatedPowerUpEffectAura.get()) aura->inPoweredUpMode();
    stopRoutine(powerUpFadeRoutine_);
    powerUpFadeRoutine_ = startRoutine(waitThenReducePowerupEffect());
    startedPowerUp = true;
}

void BallBounceController::endPowerUpFlight() {
    // The music's return to full volume joins with the music.
    if (BallCamera* camera = runCamera.get()) camera->doStrongCameraShake();
    if (BallTrack* track = ballTrack.get()) track->switchToRegularBounce();
    poweredUpModeActive_ = false;
    startedPowerUp = false;
    endPowerUpEffects();
}

// Shared by the normal end of a powered flight and by a continued run. The fade routine is stopped
// first: left waiting after a loss, it could fade an aura picked up later, before its powered
// flight begins. The references are cleared last, so the next pickup does not try to end this aura
// again.
void BallBounceController::endPowerUpEffects() {
    stopRoutine(powerUpFadeRoutine_);
    if (MusicManager* music = musicManager.get()) music->changeVolume(1.f);
    if (BallEnergyAura* aura = instantiatedPowerUpEffectAura.get())
        aura->doneWithPowerup();
    else if (GameObject* auraObject = instantiatedPowerUpEffect.get())
        destroy(*auraObject);
    instantiatedPowerUpEffect.reset();
    instantiatedPowerUpEffectAura.reset();
}

Routine BallBounceController::waitThenReducePowerupEffect() {
    // The hum fades over the last fifth of the powered flight.
    co_await waitUntil([this] { return canBounce && t > powerFadeFromProgress; });
    if (BallEnergyAura* aura = instantiatedPowerUpEffectAura.get()) aura->leavingPoweredUpMode();
}

bool BallBounceController::soundIsAllowed() const {
    return effectSoundAllowed(soundEffects);
}

void BallBounceController::playSound(const AudioClipPtr& clip) {
    AudioSource* source = audioSource_.get();
    if (!source || !soundIsAllowed()) return;
    // The clip is set again only when another one, such as the death sound, is on the source.
    if (source->clip() != clip) source->setClip(clip);
    source->play();
}

} // namespace game
