#include "game/runScenery/runCamera.hpp"

#include "game/audio/playerComfort.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/run/runManager.hpp"
#include "game/runScenery/cameraShaker.hpp"

#include <algorithm>

namespace game {
namespace {

// During a power-up flight the view leans left, so the long arc and the aura read beside the
// track instead of straight down it.
constexpr glm::vec3 poweredUpLean{-1.4f, 0.f, 0.f};

} // namespace

void RunCamera::awake() {
    // The camera lives as long as the scene, as the event does: no unsubscription needed.
    if (RunManager* manager = runManager.get()) {
        manager->returnWorldToBeginning.add<&RunCamera::worldPositionResetActivated>(this);
        if (!manager->gameCamera) manager->gameCamera = Ref<GameObject>(gameObject());
    } else {
        Log::warning("RunCamera: no run manager, the camera will not follow the world reset");
    }
    // The ball shakes the camera it follows: the camera is given the ball and tells it so.
    if (BallBounceController* ball = ballController.get())
        if (!ball->runCamera) ball->runCamera = Ref<BallCamera>(*this);
}

void RunCamera::start() {
    if (BallBounceController* ball = ballController.get()) target = Ref<GameObject>(ball->gameObject());
    if (target)
        offset = transform().position() - followedPoint();
    else
        Log::warning("RunCamera: no ball to follow");
}

glm::vec3 RunCamera::followedPoint() const {
    const GameObject* followed = target.get();
    if (!followed) return glm::vec3(0.f);
    glm::vec3 p = followed->transform().position();
    p.x *= sidewaysFollow;
    return p;
}

void RunCamera::update() {
    const RunManager* manager = runManager.get();
    if (!manager || !manager->gameStarted || !target) return;
    const BallBounceController* ball = ballController.get();
    const bool poweredUp = ball && ball->poweredUpModeActive();
    // Less motion: the same swing over a longer time, so the view drifts instead of lunging.
    const float ease = powerUpEaseSeconds * PlayerComfort::pullBackTimeScale();
    powerUpBlend =
        moveTowards(powerUpBlend, poweredUp ? 1.f : 0.f, Time::deltaTime() / std::max(ease, 0.01f));
    // Eased at both ends: the pull-back starts and settles without a jolt.
    const float eased = powerUpBlend * powerUpBlend * (3.f - 2.f * powerUpBlend);
    const glm::vec3 desired = followedPoint() + offset +
                              (poweredUpLean + powerUpPullBack) * (eased * PlayerComfort::pullBackScale());
    // The smoothing time scales with the frame time: each frame closes the same share of the gap.
    const float dt = Time::deltaTime();
    const glm::vec3 here = transform().position();
    const glm::vec3 xy = smoothDamp(glm::vec3(here.x, here.y, 0.f), glm::vec3(desired.x, desired.y, 0.f),
                                    xyVelocity, dt * xySmoothTime, infinity, dt);
    const glm::vec3 z = smoothDamp(glm::vec3(0.f, 0.f, here.z), glm::vec3(0.f, 0.f, desired.z), zVelocity,
                                   dt * zSmoothTime, infinity, dt);
    transform().setPosition(xy + z);
}

void RunCamera::worldPositionResetActivated(float farthestWorldPoint) {
    glm::vec3 p = transform().position();
    p.z -= farthestWorldPoint;
    transform().setPosition(p);
    xyVelocity = glm::vec3(0.f);
    zVelocity = glm::vec3(0.f);
}

void RunCamera::snapBehindBall() {
    if (!target) return;
    transform().setPosition(followedPoint() + offset);
    xyVelocity = glm::vec3(0.f);
    zVelocity = glm::vec3(0.f);
    powerUpBlend = 0.f;
}

void RunCamera::shake(float m, float fadeIn, float peak, float fadeOut) {
    magnitude = m;
    fadeInTime = fadeIn;
    peakStayTime = peak;
    fadeOutTime = fadeOut;
    if (CameraShaker* shaker = cameraShaker.get()) shaker->customShake(m, fadeIn, peak, fadeOut);
}

void RunCamera::doSlightCameraShake() {
    shake(0.05f, 0.02f, 0.5f, 0.02f);
}
void RunCamera::doNormalCameraShake() {
    shake(0.08f, 0.02f, 0.5f, 0.03f);
}
void RunCamera::doGameOverCameraShake() {
    shake(0.2f, 0.1f, 1.f, 0.2f);
}
void RunCamera::doStrongCameraShake() {
    shake(0.16f, 0.2f, 0.6f, 0.2f);
}
void RunCamera::doBallPowerupCameraShake() {
    shake(0.1f, 0.2f, 5.f, 0.8f);
}

} // namespace game
