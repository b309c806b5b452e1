/*
 * Shifts its object back along z when the run manager resets the world, so the object keeps its
 * place relative to the rest. It subscribes in awake and must unsubscribe before it is destroyed,
 * or the manager would call a dead object.
 */
#include "game/flow/returnToInitChecker.hpp"

#include "game/flow/gameManager_GameSide.hpp"

namespace game {

void returnToInitChecker::awake() {
    gameManagerGameSide = Engine::current().findObjectOfType<gameManager_GameSide>();
    gameManager_GameSide* manager = gameManagerGameSide.get();
    if (!manager) {
        Log::warning("returnToInitChecker: no run manager in the scene, " + gameObject().name() +
                     " will not follow the world reset");
        return;
    }
    manager->returnWorldToBegining.add(this, &returnToInitChecker::worldPositionResetActivated);
    linked_ = true;
}

void returnToInitChecker::onDestroy() {
    unlinkFromGameManager();
}

void returnToInitChecker::worldPositionResetActivated(float farthestWorldPoint) {
    glm::vec3 p = transform().position();
    // An object at z 1050 with a farthest point of 1000 lands at 50.
    p.z -= farthestWorldPoint;
    transform().setPosition(p);
}

void returnToInitChecker::unlinkFromGameManager() {
    // A repeated call, or one after a failed awake, has nothing to remove.
    if (!linked_) return;
    linked_ = false;
    if (gameManager_GameSide* manager = gameManagerGameSide.get())
        manager->returnWorldToBegining.remove(this, &returnToInitChecker::worldPositionResetActivated);
}

} // namespace game
