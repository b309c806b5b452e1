#include "game/effects/loadingIconSpin.hpp"

namespace game {

namespace {
constexpr float degreesPerSecond = 70.f;
}

void LoadingIconSpin::start() {
    UI_Transform = Ref<Transform>(transform());
}

void LoadingIconSpin::update() {
    if (Transform* rect = UI_Transform.get()) rect->rotate({0.f, 0.f, degreesPerSecond * Time::deltaTime()});
}

} // namespace game
