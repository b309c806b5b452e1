#pragma once
// The ball: flies along the track manager's curve for a fixed time, then looks straight down for
// a box. A hit is a landing (a point, the next curve from the landing point, a short pause); a
// miss lets it fall and the run is lost. Steering bends the current flight or, late in a flight,
// the next one; a press in the middle of a flight holds the ball until the bend is done
// (assisted play). A power-up turns the next flight into a long one over ten groups.

#include "game/prelude.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/raycastHit.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/particleSystem.hpp"

#include <vector>

namespace game {

class BallTrack;
class LandingBox;
class BoxSpawner;
class RunControl;
class ScoreCounter;
class SwipeSteering;
class BallCamera;
class SoundEffectGate;
class MusicManager;
class BallEnergyAura;

class BallBounceController : public Component {
  public:
    static constexpr double bendsCurrentFlightBefore = 0.65;
    static constexpr float assistedAfter = 0.4f;
    static constexpr float steeringStep = 4.f;

    // Scene data: set by the run scene's builder. Flights are readable at the start (0.62 s) and
    // tense at the end: the score counter's ten steps of 0.027 s, one every 25 points, bring the
    // fastest flight to 0.35 s at a score of 250.
    float bounceDuration = 0.62f;
    float bounceDurationOnPowerUp = 2.6f;
    float bounceDelay = 0.04f;           // a touch on the box, not a stop
    float readyBeatAfterContinue = 0.5f; // seconds on the box once the continued run is back on
    RefList<GameObject> controlButtons;
    Ref<SwipeSteering> swipeSensor;
    std::vector<ObjectTemplate> allBallSkins;
    AudioClipPtr ballBounceSound;
    AudioClipPtr ballDeathSound;
    ObjectTemplate blastEffect;
    ObjectTemplate powerUpEnergyEffect;
    ObjectTemplate explodeParticles;
    Ref<ParticleSystem> ballTouchdownEffect;
    Ref<ParticleSystem> powerJumpEffect;
    Ref<BallTrack> ballTrack;
    Ref<BallCamera> runCamera;
    Ref<ScoreCounter> scoreCounter;
    Ref<RunControl> runManager;
    Ref<SoundEffectGate> soundEffects;
    Ref<BoxSpawner> boxSpawner;
    Ref<MusicManager> musicManager;

    // State the run, the autoplayer and the tests read.
    Ref<Rigidbody> ballRigidbody;
    Ref<GameObject> instantiatedPowerUpEffect;
    Ref<BallEnergyAura> instantiatedPowerUpEffectAura;
    bool startedPowerUp = false;
    bool canBounce = true;
    float bounceDurationInUse = 0.f;
    float t = 0.f; // progress along the current flight, 0 to 1
    Ref<LandingBox> detectedBox;
    Ref<BoxGroup> detectedBoxGroup;
    BoxGroupState currentBoxGroupState = BoxGroupState::bothSidesOn;
    BoxGroupState nextBoxGroupState = BoxGroupState::bothSidesOn;
    bool isBeingAssisted = false;
    bool leftMoveHeld = false;
    bool rightMoveHeld = false;
    bool poweredUpModeActive() const { return poweredUpModeActive_; }
    bool modelShown() const {
        const GameObject* model = instantiatedBall_.get();
        return model && model->activeInHierarchy();
    }

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    // Whether a steering press would be taken now (the buttons look disabled while it is not).
    bool steeringAccepted() const;
    void moveBallLeftClicked() { steer(-steeringStep); }
    void moveBallRightClicked() { steer(steeringStep); }
    void doEnergyBlastClicked();
    void prepareBallForGameContinuation();
    void worldPositionResetActivated(float farthestWorldPoint);

  private:
    void steer(float xDelta);
    void showControlButtons(bool shown);
    void land(Collider& box);
    void readObstacleDetails();
    void ballDeathTriggered();
    void destructionEffect();
    void powerUpPickedUp();
    void launchPowerUpFlight();
    void endPowerUpFlight();
    // The aura ends and the music comes back: at the end of a powered flight or a continuation.
    void endPowerUpEffects();
    bool soundIsAllowed() const;
    void playSound(const AudioClipPtr& clip);
    Routine waitThenBounce();
    Routine readyBeatThenBounce();
    Routine fallThenExplode();
    Routine tryAssistedPlay();
    // The tutorial run's two lessons: shown as the ball flies to a group of the wanted kind,
    // passed by landing on it.
    Routine waitThenExecuteTutorialSteps();
    Routine waitThenReducePowerupEffect();

    float rayLength_ = 10.f;
    int boxLayerMask_ = 0;
    int nextTenBoxGroupLayerMask_ = 0;
    RaycastHit boxHit_;
    RaycastHit nextTenBoxGroupHit_;
    Ref<GameObject> instantiatedBall_;
    Ref<BallEnergyAura> keptPowerUpEffect_; // worn again by the next power-up
    Ref<AudioSource> audioSource_;
    bool waitToExecuteTutorialStep_ = false;
    bool steeringTaught_ = true; // false in a tutorial run until its first lesson shows
    SpawnableObstacle currentObstacle_ = SpawnableObstacle::nothing;
    SpawnableObstacle nextObstacle_ = SpawnableObstacle::nothing;
    bool poweredUpModeActive_ = false;
    RoutineHandle powerUpFadeRoutine_;
    RoutineHandle tutorialStepsRoutine_;

    HOPLINE_FIELDS(bounceDuration, bounceDurationOnPowerUp, bounceDelay, readyBeatAfterContinue,
                   controlButtons, swipeSensor, allBallSkins, ballBounceSound, ballDeathSound, blastEffect,
                   powerUpEnergyEffect, explodeParticles, ballTouchdownEffect, powerJumpEffect, ballTrack,
                   runCamera, scoreCounter, runManager, soundEffects, boxSpawner, musicManager, ballRigidbody,
                   instantiatedPowerUpEffect, instantiatedPowerUpEffectAura, startedPowerUp, canBounce,
                   bounceDurationInUse, t, detectedBox, detectedBoxGroup, currentBoxGroupState,
                   nextBoxGroupState, isBeingAssisted, leftMoveHeld, rightMoveHeld, rayLength_, boxLayerMask_,
                   nextTenBoxGroupLayerMask_, boxHit_, nextTenBoxGroupHit_, instantiatedBall_,
                   keptPowerUpEffect_, audioSource_, waitToExecuteTutorialStep_, steeringTaught_,
                   currentObstacle_, nextObstacle_, poweredUpModeActive_, powerUpFadeRoutine_,
                   tutorialStepsRoutine_)
};

} // namespace game
