#include "game/world/boxGroup.hpp"

#include "game/run/tutorialManager.hpp"
#include "game/run/worldResetMover.hpp"
#include "game/world/boxSupply.hpp"
#include "game/world/landingBox.hpp"

#include <string>

namespace game {
namespace {

constexpr float recycleDistanceBehindBall = -15.f;

void hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->setActive(false);
}

} // namespace

void BoxGroup::awake() {
    worldResetMover = getComponent<WorldResetMover>();
    if (LandingBox* right = rightBox.get()) right->gameObject().setActive(false);
    if (LandingBox* left = leftBox.get()) left->gameObject().setActive(false);
    ownChildren_ = transform().childCount();
    for (LandingBox* box : {rightBox.get(), leftBox.get()})
        if (box) box->noteAsBuilt();
    // Room for the rolls' candidates now, so laying the group never grows them.
    obstaclesToChoose.reserve(1);
}

void BoxGroup::lay() {
    layoutDue_ = true;
    gameObject().setActive(true);
}

void BoxGroup::returnToPool() {
    for (LandingBox* box : {rightBox.get(), leftBox.get()})
        if (box) box->clearForReuse(boxSpawner.get());
    for (int i = transform().childCount() - 1; i >= ownChildren_; --i) {
        GameObject& extra = transform().getChild(i)->gameObject();
        extra.setActive(false);
        destroy(extra);
    }
    // The group after this one no longer has one before it, as when this group was destroyed.
    if (BoxGroup* next = boxGroupAfterThis.get(); next && next->boxGroupBeforeThis.get() == this)
        next->boxGroupBeforeThis = {};
    boxGroupBeforeThis = {};
    boxGroupAfterThis = {};
    obstacleGameObject = {};
    nonObstacleObject = {};
    spawnedObstacle = SpawnableObstacle::nothing;
    boxGroupState = BoxGroupState::bothSidesOn;
    isStarterBoxGroup = false;
    plannedLayout.reset();
    distanceBetweenObjectAndBall = 0.f;
    layoutDue_ = false;
    gameObject().setActive(false);
}

void BoxGroup::findBall(const char* missingMessage) {
    if (GameObject* ball = GameObject::find("Ball")) {
        theBallTransform = Ref<Transform>(ball->transform());
        return;
    }
    Log::info(missingMessage);
}

void BoxGroup::start() {
    boxSpawner = Engine::current().findObjectOfType<BoxSupply>();
    findBall("The ball is missing, probably because I got instantiated after the ball went inactive, i'll "
             "keep searching.");
    // Once for the group's life: while it waits in the pool it ignores the event.
    if (BoxSupply* spawner = boxSpawner.get())
        spawner->disableAllObstacles.add<&BoxGroup::makeBoxGroupSafeEvent>(this);
    if (layoutDue_) layOut();
}

void BoxGroup::update() {
    // A group laid again has started long ago: it chooses its layout on its first frame instead.
    if (layoutDue_) layOut();
}

void BoxGroup::layOut() {
    layoutDue_ = false;
    LandingBox* right = rightBox.get();
    LandingBox* left = leftBox.get();
    if (!right || !left) {
        Log::error("BoxGroup: a box group needs both boxes");
        return;
    }
    if (isStarterBoxGroup) {
        activatePlatform(*right);
        activatePlatform(*left);
        boxGroupState = BoxGroupState::bothSidesOn;
        return;
    }
    // The roll is drawn whatever the plan, so a tutorial run's later groups follow the seed as
    // any run's do.
    int sides = Random::range(0, 3);
    if (plannedLayout) {
        sides = *plannedLayout == BoxGroupState::rightSideOn  ? 0
                : *plannedLayout == BoxGroupState::leftSideOn ? 1
                                                              : 2;
    }
    // A tutorial run that lost its lesson groups (a continuation lays every group with both boxes)
    // waits for rolled ones: until the hop to the right has been taught, a left-only group would
    // drop a player who has not been shown the buttons, so it is laid with both boxes.
    const BoxSupply* spawner = boxSpawner.get();
    if (!plannedLayout && sides == 1 && TutorialManager::tutorialModeActive && spawner &&
        spawner->tutorialStepsDoneCount() == 0)
        sides = 2;
    switch (sides) {
    case 0:
        activatePlatform(*right);
        boxGroupState = BoxGroupState::rightSideOn;
        break;
    case 1:
        activatePlatform(*left);
        boxGroupState = BoxGroupState::leftSideOn;
        break;
    default:
        activatePlatform(*right);
        activatePlatform(*left);
        boxGroupState = BoxGroupState::bothSidesOn;
        break;
    }
    // The group-level roll has the single candidate "nothing": nothing sits on the group itself.
    obstaclesToChoose.assign(1, SpawnableObstacle::nothing);
    spawnedObstacle = obstaclesToChoose[static_cast<size_t>(Random::range(0, 1))];
    spawnAnObstacle(spawnedObstacle, transform());

    switch (boxGroupState) {
    case BoxGroupState::rightSideOn:
        right->spawnSingleObstacle(true);
        break;
    case BoxGroupState::leftSideOn:
        left->spawnSingleObstacle(true);
        break;
    case BoxGroupState::bothSidesOn:
        // One obstacle side and one pickup side, each side equally likely.
        if (Random::range(0, 2) == 1) {
            right->spawnSingleObstacle(false);
            left->spawnSingleObstacle(true);
        } else {
            left->spawnSingleObstacle(false);
            right->spawnSingleObstacle(true);
        }
        break;
    }
}

void BoxGroup::lateUpdate() {
    const Transform* ball = theBallTransform.get();
    if (!ball) {
        findBall("The ball is missing, probably because I got instantiated after the ball went inactive");
        return;
    }
    distanceBetweenObjectAndBall = transform().position().z - ball->position().z;
    if (distanceBetweenObjectAndBall >= recycleDistanceBehindBall) return;
    if (BoxSupply* spawner = boxSpawner.get()) {
        spawner->spawnBoxGroup(false);
        // Still hooked to the world reset and the safe-making while it waits, so taking it up
        // again needs no new handlers; hidden, it ignores the one and follows the other.
        returnToPool();
        return;
    }
    unlinkFromSpawner();
    if (WorldResetMover* mover = worldResetMover.get()) mover->unlinkFromRunManager();
    // Gone this frame; a second lateUpdate before the destruction must not act again.
    setEnabled(false);
    destroy(gameObject());
}

void BoxGroup::onDestroy() {
    unlinkFromSpawner();
}

void BoxGroup::unlinkFromSpawner() {
    if (BoxSupply* spawner = boxSpawner.get())
        spawner->disableAllObstacles.remove(this, &BoxGroup::makeBoxGroupSafeEvent);
}

void BoxGroup::makeBoxGroupSafeEvent() {
    if (!gameObject().activeSelf()) return; // waiting in the pool: nothing to make safe
    if (GameObject* obstacle = obstacleGameObject.get()) {
        obstacle->setActive(false);
        spawnedObstacle = SpawnableObstacle::nothing;
    }
    if (LandingBox* right = rightBox.get()) activatePlatform(*right);
    if (LandingBox* left = leftBox.get()) activatePlatform(*left);
    boxGroupState = BoxGroupState::bothSidesOn;
}

void BoxGroup::keepOnlySide(BoxGroupState side) {
    if (side == BoxGroupState::bothSidesOn) return;
    LandingBox* kept = (side == BoxGroupState::rightSideOn ? rightBox : leftBox).get();
    LandingBox* gone = (side == BoxGroupState::rightSideOn ? leftBox : rightBox).get();
    if (!kept || !gone) return;
    activatePlatform(*kept);
    gone->gameObject().setActive(false);
    boxGroupState = side;
}

void BoxGroup::prepareForBallPowerupLanding() {
    makeBoxGroupSafeEvent();
    hide(nonObstacleObject);
}

void BoxGroup::activatePlatform(LandingBox& platform) {
    platform.gameObject().setActive(true);
    platform.changeMaterials(currentWorldType);
}

bool BoxGroup::obstacleBefore() const {
    const BoxGroup* before = boxGroupBeforeThis.get();
    return before && before->spawnedObstacle != SpawnableObstacle::nothing;
}

void BoxGroup::spawnAnObstacle(SpawnableObstacle obstacleToSpawn, Transform& parentObject) {
    BoxSupply* spawner = boxSpawner.get();
    if (obstacleToSpawn != SpawnableObstacle::nothing) {
        GameObject* obstacle = spawner ? spawner->takeObstacle(obstacleToSpawn, parentObject) : nullptr;
        if (!obstacle) {
            const ObstacleKind* kind = obstacleKindOf(obstacleToSpawn);
            Log::warning("BoxGroup: no " + std::string(kind ? kind->name : "obstacle") +
                         " template, the box stays clear");
            spawnedObstacle = SpawnableObstacle::nothing;
            return;
        }
        obstacleGameObject = Ref<GameObject>(*obstacle);
        return;
    }
    if (&parentObject == &transform()) return; // the group-level roll places nothing
    const int p = Random::range(0, 3);
    if (p == 0 && spawner && spawner->anyBoxCanInstantiatePowerUp) {
        spawner->anyBoxCanInstantiatePowerUp = false;
        if (powerUpObject) nonObstacleObject = takePiece(SparePiece::powerUp, parentObject, powerUpObject);
    } else if (p == 1 && iCoinObject) {
        nonObstacleObject = takePiece(SparePiece::iCoin, parentObject, iCoinObject);
    }
}

GameObject* BoxGroup::takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make) {
    if (BoxSupply* spawner = boxSpawner.get()) return spawner->takePiece(kind, parent, make);
    return &instantiate(make, &parent);
}

} // namespace game
