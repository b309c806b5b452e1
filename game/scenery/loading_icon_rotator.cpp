/*
 * Spins its object about z at 70 degrees per second, whatever the frame rate.
 */
#include "game/scenery/loading_icon_rotator.hpp"

namespace game {

namespace {
constexpr float degreesPerSecond = 70.f;
}

void loading_icon_rotator::start() {
    UI_Transform = Ref<Transform>(transform());
}

void loading_icon_rotator::update() {
    if (Transform* rect = UI_Transform.get()) rect->rotate({0.f, 0.f, degreesPerSecond * Time::deltaTime()});
}

} // namespace game
