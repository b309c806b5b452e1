/*
 * Runs the wait and the entrance of a sliding box, while SlidingBox itself is rearmed on each
 * showing. awake() stores where the child was built, onEnable() resets the flags and moves the
 * child aside from there, and update() polls the ball's distance and the child's position. `done`
 * and `sparked` limit the reveal and the spark to once per showing.
 */
#include "game/world/boxObstacle.hpp"

#include "game/world/slidingBox.hpp"

namespace game {

void BoxObstacle::awake() {
    if (!ballTransform) lookUpBall();
    Transform* inner = transform().getChild(0);
    if (!inner) {
        Log::error("BoxObstacle: " + name() + " has no sliding box");
        return;
    }
    innerBox = Ref<GameObject>(inner->gameObject());
    innerBuiltPosition_ = inner->localPosition();
}

void BoxObstacle::onEnable() {
    GameObject* inner = innerBox.get();
    if (!inner) return;
    done = false;
    sparked = false;
    inner->setActive(false);
    if (SlidingBox* slide = inner->getComponent<SlidingBox>()) slide->rearm();
    if (GameObject* spark = slideSpark.get()) spark->setActive(false);
    // Either side, evenly: the player cannot learn which way it comes from.
    const float shift = Random::range(0, 2) == 1 ? -sideShift : sideShift;
    // The offset is added to the built position, not the current one, so repeated showings never
    // add up. An unturned child built at x 0 waits at x 6 or -6.
    const glm::vec3 localX = inner->transform().localRotation() * glm::vec3(1.f, 0.f, 0.f);
    inner->transform().setLocalPosition(innerBuiltPosition_ + localX * shift);
}

void BoxObstacle::lookUpBall() {
    // An absent or hidden ball (after a loss) is no error: the box simply does not wait.
    if (GameObject* ball = GameObject::find("Ball")) ballTransform = Ref<Transform>(ball->transform());
}

void BoxObstacle::update() {
    if (!ballTransform) {
        lookUpBall();
        if (!done) showInnerBox();
    } else if (transform().position().z - ballTransform->position().z <= showDistance && !done) {
        showInnerBox();
    }
    GameObject* inner = innerBox.get();
    if (inner && inner->transform().localPosition().x == 0.f && !sparked) {
        sparked = true;
        if (GameObject* spark = slideSpark.get()) spark->setActive(true);
    }
}

void BoxObstacle::showInnerBox() {
    done = true;
    if (GameObject* inner = innerBox.get()) inner->setActive(true);
}

} // namespace game
