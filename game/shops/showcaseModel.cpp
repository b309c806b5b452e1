#include "game/shops/showcaseModel.hpp"

#include "game/audio/playerComfort.hpp"
#include "platform/input/input.hpp"

namespace game {

namespace {
constexpr float idleSpinDegreesPerSecond = 7.f;
} // namespace

void ShowcaseModel::awake() {
    if (Transform* ball = transform().getChild(0)) childBallTransform = Ref<Transform>(ball);
}

// Touches are read once a frame: a touch's phase lasts one frame, and at 60 frames a second
// some frames run no 50 Hz physics step, so a step-driven reader would miss a touch's start
// (its first drag would then jump from an old position) or its end (the idle spin would stay
// stopped).
void ShowcaseModel::update() {
    const Transform* camera = homeCamera.get();
    const glm::vec3 cameraRight = camera ? camera->right() : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 cameraUp = camera ? camera->up() : glm::vec3(0.f, 1.f, 0.f);
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
        case TouchPhase::began:
            playIsInteracting = true;
            previousPosition_ = touch.position;
            break;
        case TouchPhase::moved: {
            positionDelta_ = touch.position - previousPosition_;
            const glm::vec3 delta(positionDelta_, 0.f);
            const float across = glm::dot(delta, cameraRight) / damper;
            // Upside down, a drag to the right must still turn the front to the right.
            const bool upright = glm::dot(transform().up(), glm::vec3(0.f, 1.f, 0.f)) >= 0.f;
            transform().rotate(transform().up(), upright ? -across : across, Space::world);
            transform().rotate(cameraRight, glm::dot(delta, cameraUp) / damper, Space::world);
            previousPosition_ = touch.position;
            break;
        }
        case TouchPhase::ended:
            playIsInteracting = false;
            break;
        default:
            break;
        }
    }
}

void ShowcaseModel::fixedUpdate() {
    if (!playIsInteracting)
        if (Transform* ball = childBallTransform.get())
            ball->rotate(glm::vec3(0.f, 0.f, 1.f),
                         idleSpinDegreesPerSecond * PlayerComfort::sceneryMotionScale() *
                             Time::fixedDeltaTime(),
                         Space::self);
}

} // namespace game
