/*
 * Scales the turn by the frame time, so a 0.1 s frame turns the icon by 7 degrees.
 */
#include "game/effects/loadingIconSpin.hpp"

namespace game {

namespace {
constexpr float degreesPerSecond = 70.f;
}

void LoadingIconSpin::start() {
    uiTransform = Ref<Transform>(transform());
}

void LoadingIconSpin::update() {
    if (Transform* rect = uiTransform.get()) rect->rotate({0.f, 0.f, degreesPerSecond * Time::deltaTime()});
}

} // namespace game
