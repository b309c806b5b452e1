#include "game/ball/steeringKeys.hpp"

#include "game/ball/ballBounceController.hpp"
#include "game/ball/steeringButton.hpp"
#include "game/run/runManager.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/pointerEvent.hpp"
#include "platform/ui/uiLayout.hpp"

namespace game {
namespace {

// Whether a tap on the control's centre would reach it this frame: shown, and not under a card,
// a shade or a menu that takes the touch.
bool tapReaches(const GameObject* control) {
    if (!control || !control->activeInHierarchy()) return false;
    const auto& nodes = UiLayout::nodes();
    for (const UiNode& node : nodes) {
        if (node.object != control) continue;
        const int target =
            UiLayout::pressTargetFor(UiLayout::hitTest(node.toScreen.apply(node.rect.center())));
        return target >= 0 && nodes[static_cast<size_t>(target)].object == control;
    }
    return false;
}

} // namespace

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
        else if (!RunManager::gameIsPaused && manager->gameStarted && tapReaches(pause))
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
        if (!tapReaches(&b->gameObject())) return;
        b->onPointerDown(PointerEvent{});
        releaseNextFrame_ = button;
        return;
    }
    // Swipe steering: the swipes act only while the game runs.
    BallBounceController* steered = ball.get();
    if (!steered || Time::timeScale() <= 0.f) return;
    if (toLeft)
        steered->moveBallLeftClicked();
    else
        steered->moveBallRightClicked();
}

} // namespace game
