/*
 * Each late update takes the ball's and main camera's current positions, places the ring, then
 * sizes it by perspective. Hiding switches only the child objects, so this object stays active.
 */
#include "game/ball/ballOutline.hpp"

#include "game/ball/ballBounceController.hpp"
#include "platform/render/camera.hpp"

namespace game {

void BallOutline::lateUpdate() {
    const BallBounceController* followed = ball.get();
    const Camera* camera = Camera::main();
    if (!followed || !followed->modelShown() || !camera) {
        show(false);
        return;
    }
    const glm::vec3 centre = followed->transform().position();
    const glm::vec3 fromCamera = centre - camera->transform().position();
    const float distance = glm::length(fromCamera);
    // With a positive `behind`, this also keeps a zero distance out of the divisions below.
    if (distance <= behind) {
        show(false);
        return;
    }
    show(true);
    transform().setPosition(centre + fromCamera / distance * behind);
    // As large as the ball plus the ring would look at the ball's distance, at its own.
    const float radius = ballRadius * (1.f + ringWidth) * (distance + behind) / distance;
    // At distance 10 with the defaults, radius is 0.5 * 1.14 * 10.55 / 10, about 0.601, giving
    // scale 1.203.
    transform().setLocalScale(glm::vec3(radius / ballRadius));
}

void BallOutline::show(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    for (int i = 0; i < transform().childCount(); ++i)
        transform().getChild(i)->gameObject().setActive(shown);
}

} // namespace game
