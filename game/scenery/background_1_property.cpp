/*
 * Eases its object toward the target's position plus an offset, then turns it to face the target
 * itself.
 */
#include "game/scenery/background_1_property.hpp"

namespace game {

void background_1_property::lateUpdate() {
    Transform* target = Target.get();
    if (!target) return;
    transform().setPosition(smoothDamp(transform().position(), target->position() + offset, velocity,
                                       smoothSpeed * Time::deltaTime()));
    transform().lookAt(target->position());
}

} // namespace game
