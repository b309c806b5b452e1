/*
 * Moves first and turns afterwards, so the facing is worked out from the position reached in this
 * frame.
 */
#include "game/effects/follower.hpp"

namespace game {

void Follower::lateUpdate() {
    Transform* followed = target.get();
    if (!followed) return;
    transform().setPosition(smoothDamp(transform().position(), followed->position() + offset, velocity,
                                       smoothSpeed * Time::deltaTime()));
    transform().lookAt(followed->position());
}

} // namespace game
