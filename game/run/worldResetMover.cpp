/*
 * Subscribes its object to the run's world-reset event on waking, shifts it along z at each reset,
 * and unsubscribes once, at the owner's early request or on destruction.
 */
#include "game/run/worldResetMover.hpp"

#include "game/run/runControl.hpp"

namespace game {

void WorldResetMover::awake() {
    runManager = Engine::current().findObjectOfType<RunControl>();
    RunControl* manager = runManager.get();
    if (!manager) {
        Log::warning("WorldResetMover: no run manager in the scene, " + gameObject().name() +
                     " will not follow the world reset");
        return;
    }
    manager->returnWorldToBeginning.add<&WorldResetMover::worldPositionResetActivated>(this);
    linked_ = true;
}

void WorldResetMover::onDestroy() {
    unlinkFromRunManager();
}

void WorldResetMover::worldPositionResetActivated(float farthestWorldPoint) {
    glm::vec3 p = transform().position();
    // Only z changes: at z 430, a reset of 400 leaves the object at 30, its spacing to other
    // shifted objects unchanged.
    p.z -= farthestWorldPoint;
    transform().setPosition(p);
}

void WorldResetMover::unlinkFromRunManager() {
    if (!linked_) return;
    // Cleared so that onDestroy, coming after an owner's early unlink, returns above without a
    // second removal.
    linked_ = false;
    if (RunControl* manager = runManager.get())
        manager->returnWorldToBeginning.remove(this, &WorldResetMover::worldPositionResetActivated);
}

} // namespace game
