/*
 * Sets up one pair of boxes, fills them, and retires the pair once the ball has left it behind.
 * start() chooses which boxes are on and asks each for a roll; the box calls back into
 * spawnAnObstacle(), which builds the piece. lateUpdate() then watches the distance to the ball,
 * has the spawner lay a successor and destroys this group. From start() until it is unlinked, the
 * group also listens to the spawner's disableAllObstacles event, which clears its obstacle and
 * turns both boxes on.
 */
#include "game/world/boxGroupProperty.hpp"

#include "game/flow/returnToInitChecker.hpp"
#include "game/world/boxPlatform.hpp"
#include "game/world/boxSpawner.hpp"

namespace game {
namespace {

// Compared with group z minus ball z: a group at z 30 gives exactly -15 with the ball at 45 and
// stays, and goes once the ball is past 45.
constexpr float recycleDistanceBehindBall = -15.f;

void hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}

} // namespace

void boxGroupProperty::awake() {
    ReturnToInitChecker = getComponent<returnToInitChecker>();
    // Both sides begin hidden, so start() only has to turn on the ones it picks.
    if (boxPlatform* right = rightBox.get()) right->gameObject().setActive(false);
    if (boxPlatform* left = leftBox.get()) left->gameObject().setActive(false);
}

void boxGroupProperty::findBall(const char* missingMessage) {
    if (GameObject* ball = GameObject::find("Ball")) {
        theBallTransform = Ref<Transform>(ball->transform());
        return;
    }
    Log::info(missingMessage);
}

void boxGroupProperty::start() {
    BoxSpawner = Engine::current().findObjectOfType<boxSpawner>();
    findBall("The ball is missing, probably because I got instantiated after the ball went inactive, i'll "
             "keep searching.");
    if (boxSpawner* spawner = BoxSpawner.get())
        spawner->disableAllObstacles.add(this, &boxGroupProperty::makeBoxGroupSafe_Event);

    boxPlatform* right = rightBox.get();
    boxPlatform* left = leftBox.get();
    if (!right || !left) {
        // Only the filling stops here: lateUpdate() still follows the ball and recycles the group.
        Log::error("boxGroupProperty: a box group needs both boxes");
        return;
    }
    // Starter groups return before any roll, so they carry neither obstacle nor pickup.
    if (isStarterBoxGroup) {
        ActivatePlatform(*right);
        ActivatePlatform(*left);
        boxGroupState = BoxGroupState::bothSidesOn;
        return;
    }
    // The upper bound is excluded: 0 shows the right box, 1 the left, 2 both.
    switch (Random::range(0, 3)) {
    case 0:
        ActivatePlatform(*right);
        boxGroupState = BoxGroupState::rightSideOn;
        break;
    case 1:
        ActivatePlatform(*left);
        boxGroupState = BoxGroupState::leftSideOn;
        break;
    default:
        ActivatePlatform(*right);
        ActivatePlatform(*left);
        boxGroupState = BoxGroupState::bothSidesOn;
        break;
    }
    // The group-level roll has the single candidate "nothing": nothing sits on the group itself.
    obstaclesToChoose.assign(1, SpawnableObstacle::nothing);
    spawnedObstacle = obstaclesToChoose[static_cast<size_t>(Random::range(0, 1))];
    spawnAnObstacle(spawnedObstacle, transform());

    switch (boxGroupState) {
    case BoxGroupState::rightSideOn:
        // A lone box is rolled with true, which leaves `nothing` as its only candidate, so the one
        // box the ball can land on never gets an obstacle.
        right->SpawnSingleObstacle(true);
        break;
    case BoxGroupState::leftSideOn:
        left->SpawnSingleObstacle(true);
        break;
    case BoxGroupState::bothSidesOn:
        // One obstacle side and one pickup side, each side equally likely.
        if (Random::range(0, 2) == 1) {
            right->SpawnSingleObstacle(false);
            left->SpawnSingleObstacle(true);
        } else {
            left->SpawnSingleObstacle(false);
            right->SpawnSingleObstacle(true);
        }
        break;
    }
}

void boxGroupProperty::lateUpdate() {
    const Transform* ball = theBallTransform.get();
    if (!ball) {
        findBall("The ball is missing, probably because I got instantiated after the ball went inactive");
        return;
    }
    // Positive while the group is ahead of the ball, negative once the ball has passed it.
    distanceBetweenObjectAndBall = transform().position().z - ball->position().z;
    if (distanceBetweenObjectAndBall >= recycleDistanceBehindBall) return;
    // The argument is false, so starter groups too are succeeded by ordinary ones.
    if (boxSpawner* spawner = BoxSpawner.get()) spawner->spawnBoxGroup(false);
    unlinkFromSpawner();
    if (returnToInitChecker* mover = ReturnToInitChecker.get()) mover->unlinkFromGameManager();
    // Gone this frame; a second lateUpdate before the destruction must not lay another group.
    setEnabled(false);
    destroy(gameObject());
}

void boxGroupProperty::onDestroy() {
    // Covers a group destroyed by another route than lateUpdate(); after lateUpdate() it only
    // repeats the removal.
    unlinkFromSpawner();
}

void boxGroupProperty::unlinkFromSpawner() {
    if (boxSpawner* spawner = BoxSpawner.get())
        spawner->disableAllObstacles.remove(this, &boxGroupProperty::makeBoxGroupSafe_Event);
}

// The obstacle is hidden, not destroyed, and the pickup stays. Clearing spawnedObstacle matters
// beyond this group: the next group's obstacle roll reads it and would otherwise count an obstacle
// here.
void boxGroupProperty::makeBoxGroupSafe_Event() {
    if (GameObject* obstacle = ObstacleGameObject.get()) {
        obstacle->setActive(false);
        spawnedObstacle = SpawnableObstacle::nothing;
    }
    if (boxPlatform* right = rightBox.get()) ActivatePlatform(*right);
    if (boxPlatform* left = leftBox.get()) ActivatePlatform(*left);
    boxGroupState = BoxGroupState::bothSidesOn;
}

// Goes one step further than the event and also hides the object held in NonObstacleObject.
void boxGroupProperty::prepareForBallPowerupLanding() {
    makeBoxGroupSafe_Event();
    hide(NonObstacleObject);
}

void boxGroupProperty::ActivatePlatform(boxPlatform& platform) {
    platform.gameObject().setActive(true);
    platform.changeMaterials(currentWorldType);
}

// Despite its name this also places pickups: a box that rolled `nothing` gets a second roll here
// for a power-up or a coin.
void boxGroupProperty::spawnAnObstacle(SpawnableObstacle obstacleToSpawn, Transform& parentObject) {
    boxSpawner* spawner = BoxSpawner.get();
    if (obstacleToSpawn == SpawnableObstacle::boxObstacle) {
        if (!spawner || !spawner->BoxObstacle) {
            Log::warning("boxGroupProperty: no box obstacle template, the box stays clear");
            // SpawnSingleObstacle() has already recorded the obstacle by now, so the record is
            // corrected to match the empty box.
            spawnedObstacle = SpawnableObstacle::nothing;
            return;
        }
        ObstacleGameObject = Ref<GameObject>(instantiate(spawner->BoxObstacle, &parentObject));
        return;
    }
    if (&parentObject == &transform()) return; // the group-level roll places nothing
    // 0 tries the power-up, 1 the coin, 2 leaves the box bare. A 0 without the spawner's
    // permission also leaves it bare; it does not turn into a coin.
    const int p = Random::range(0, 3);
    if (p == 0 && spawner && spawner->anyBoxCanInstantiatePowerUp) {
        // The permission lives on the spawner and is shared by its groups, so using it here keeps
        // later boxes from taking it too.
        spawner->anyBoxCanInstantiatePowerUp = false;
        if (powerUpObject) NonObstacleObject = Ref<GameObject>(instantiate(powerUpObject, &parentObject));
    } else if (p == 1 && InfinityCoinObject) {
        NonObstacleObject = Ref<GameObject>(instantiate(InfinityCoinObject, &parentObject));
    }
}

} // namespace game
