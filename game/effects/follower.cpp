#include "game/effects/follower.hpp"

namespace game {

void Follower::lateUpdate() {
    Transform* target = Target.get();
    if (!target) return;
    transform().setPosition(smoothDamp(transform().position(), target->position() + offset, velocity,
                                       smoothSpeed * Time::deltaTime()));
    transform().lookAt(target->position());
}

} // namespace game
