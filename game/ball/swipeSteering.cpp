#include "game/ball/swipeSteering.hpp"

#include "platform/input/input.hpp"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr float hintSeconds = 3.f;

} // namespace

void SwipeSteering::awake() {
    if (GameObject* hint = swipeSignalUIObject.get()) hint->setActive(false);
}

void SwipeSteering::start() {
    startRoutine(showSwipeHint());
}

Routine SwipeSteering::showSwipeHint() {
    // In button mode the ball hides this object within the first frame, which ends the routine
    // before the hint shows.
    co_await endOfFrame();
    if (GameObject* hint = swipeSignalUIObject.get()) hint->setActive(true);
    co_await waitForSeconds(hintSeconds);
    if (GameObject* hint = swipeSignalUIObject.get()) hint->setActive(false);
}

void SwipeSteering::update() {
    for (const Touch& touch : Input::touches()) {
        if (canSwipe) {
            if (touch.phase == TouchPhase::began) startPoint_ = touch.position;
            if (touch.phase == TouchPhase::moved) {
                endPoint_ = touch.position;
                const glm::vec2 d = endPoint_ - startPoint_;
                if (glm::length(d) > minimumSwipingDistance) {
                    if (d.x > 0.f)
                        rightSwipedEvent.invoke();
                    else if (d.x < 0.f)
                        leftSwipedEvent.invoke();
                    canSwipe = false;
                }
            }
        }
        // A cancelled touch does not re-arm swiping; the next one that ends does.
        if (touch.phase == TouchPhase::ended) canSwipe = true;
    }
}

} // namespace game
