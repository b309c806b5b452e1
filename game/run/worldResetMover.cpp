#include "game/run/worldResetMover.hpp"

#include "game/run/runManager.hpp"

namespace game {

void WorldResetMover::awake() {
    gameManagerGameSide = Engine::current().findObjectOfType<RunManager>();
    RunManager* manager = gameManagerGameSide.get();
    if (!manager) {
        Log::warning("WorldResetMover: no run manager in the scene, " + gameObject().name() +
                     " will not follow the world reset");
        return;
    }
    manager->returnWorldToBegining.add(this, &WorldResetMover::worldPositionResetActivated);
    linked_ = true;
}

void WorldResetMover::onDestroy() {
    unlinkFromGameManager();
}

void WorldResetMover::worldPositionResetActivated(float farthestWorldPoint) {
    glm::vec3 p = transform().position();
    p.z -= farthestWorldPoint;
    transform().setPosition(p);
}

void WorldResetMover::unlinkFromGameManager() {
    if (!linked_) return;
    linked_ = false;
    if (RunManager* manager = gameManagerGameSide.get())
        manager->returnWorldToBegining.remove(this, &WorldResetMover::worldPositionResetActivated);
}

} // namespace game
