#include "game/ball/steeringKeys.hpp"

#include "game/ball/ballBounceController.hpp"
#include "game/ball/steeringButton.hpp"
#include "game/run/runManager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/pointerEvent.hpp"

namespace game {

void SteeringKeys::update() {
    // The key's press and release are one frame apart, as a quick tap on the button is.
    if (SteeringButton* held = releaseNextFrame_.get()) held->onPointerUp(PointerEvent{});
    releaseNextFrame_.reset();

    RunManager* manager = runManager.get();
    if (!manager) return;
    if (Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::P)) {
        const GameObject* pause = pauseButton.get();
        if (RunManager::gameIsPaused && manager->pauseMenu && manager->pauseMenu->activeSelf())
            manager->resumeGameClicked();
        else if (!RunManager::gameIsPaused && manager->gameStarted && pause && pause->activeInHierarchy())
            manager->pauseClicked();
        return;
    }
    if (RunManager::gameIsPaused) return;
    if (Input::getKeyDown(Key::LeftArrow) || Input::getKeyDown(Key::A))
        steer(leftButton, true);
    else if (Input::getKeyDown(Key::RightArrow) || Input::getKeyDown(Key::D))
        steer(rightButton, false);
}

void SteeringKeys::steer(Ref<SteeringButton>& button, bool toLeft) {
    if (SteeringButton* b = button.get(); b && b->gameObject().activeInHierarchy()) {
        b->onPointerDown(PointerEvent{});
        releaseNextFrame_ = button;
        return;
    }
    BallBounceController* steered = ball.get();
    if (!steered) return;
    if (toLeft)
        steered->moveBallLeftClicked();
    else
        steered->moveBallRightClicked();
}

} // namespace game
