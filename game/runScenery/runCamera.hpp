#pragma once
// The run's camera rig: follows the ball from behind and above once the run has started,
// smoothing x/y more softly than z so the hops do not bob the view, leans 1.4 units to the left
// during a power-up flight, moves back with the world at a world reset, and asks its camera child
// for the preset shakes of the ball's strong moments.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class BallBounceController;
class RunManager;
class CameraShaker;

class RunCamera : public Component {
  public:
    Ref<BallBounceController> ballController;
    Ref<GameObject> target; // the ball, whose transform the rig follows
    float zSmoothTime = 3.f;
    float xySmoothTime = 12.f;
    glm::vec3 offset{0.f};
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

    void doSlightCameraShake();
    void doNormalCameraShake();
    void doGameOverCameraShake();
    void doStrongCameraShake();
    void doBallPowerupCameraShake();

  private:
    void shake(float magnitude, float fadeIn, float peak, float fadeOut);
};

} // namespace game
