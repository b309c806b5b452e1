#pragma once
// The run's camera rig: follows the ball from behind and above once the run has started,
// smoothing x/y more softly than z so the hops do not bob the view. It follows only a share of the
// ball's sideways moves (none: it looks down the middle of the track, so a bend never carries the
// ball out toward a screen edge). For a power-up flight it leans 1.4 units to the left and pulls
// back, easing in and out of both; it moves back with the world at a world reset, and asks its
// camera child for the preset shakes of the ball's strong moments.

#include "game/ball/ballCamera.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BallBounceController;
class RunManager;
class CameraShaker;

class RunCamera : public BallCamera {
  public:
    Ref<BallBounceController> ballController;
    Ref<GameObject> target; // the ball, whose transform the rig follows
    float zSmoothTime = 3.f;
    float xySmoothTime = 12.f;
    glm::vec3 offset{0.f};
    float sidewaysFollow = 1.f;      // the share of the ball's x the rig follows
    glm::vec3 powerUpPullBack{0.f};  // added to the offset through a power-up flight
    float powerUpEaseSeconds = 0.6f; // to lean and pull back, and to come back after
    float powerUpBlend = 0.f;        // 0 at rest, 1 fully leaned and pulled back
    glm::vec3 xyVelocity{0.f};
    glm::vec3 zVelocity{0.f};
    Ref<RunManager> runManager;
    Ref<CameraShaker> cameraShaker;
    float magnitude = 0.f;
    float fadeInTime = 0.f;
    float peakStayTime = 0.f;
    float fadeOutTime = 0.f;

    void awake() override;
    void start() override;
    void update() override;

    void worldPositionResetActivated(float farthestWorldPoint);
    void snapBehindBall() override;

    // The slight and normal presets are kept for the game's later effects: nothing shakes with them yet.
    void doSlightCameraShake();
    void doNormalCameraShake();
    void doGameOverCameraShake() override;
    void doStrongCameraShake() override;
    void doBallPowerupCameraShake() override;

  private:
    glm::vec3 followedPoint() const;
    void shake(float magnitude, float fadeIn, float peak, float fadeOut);

    HOPLINE_FIELDS(ballController, target, zSmoothTime, xySmoothTime, offset, sidewaysFollow, powerUpPullBack,
                   powerUpEaseSeconds, powerUpBlend, xyVelocity, zVelocity, runManager, cameraShaker,
                   magnitude, fadeInTime, peakStayTime, fadeOutTime)
};

} // namespace game
