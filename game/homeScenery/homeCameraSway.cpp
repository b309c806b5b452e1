#include "game/homeScenery/homeCameraSway.hpp"

namespace game {

void HomeCameraSway::start() {
    const glm::vec3 origin = transform().position();
    position1 = origin + glm::vec3(XDelta1, 0.f, 0.f);
    position2 = origin + glm::vec3(XDelta2, 0.f, 0.f);
    destPosition = position1;
}

void HomeCameraSway::update() {
    transform().setPosition(
        moveTowards(transform().position(), destPosition, smoothSpeed * Time::deltaTime()));
    if (!approximately(transform().position(), destPosition)) return;
    if (Pos_ID == 1) {
        Pos_ID = 2;
        destPosition = position2;
    } else {
        Pos_ID = 1;
        destPosition = position1;
    }
}

} // namespace game
