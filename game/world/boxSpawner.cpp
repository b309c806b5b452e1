#include "game/world/boxSpawner.hpp"

#include "game/flow/TutorialManager.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/progress/game_collectablesCounter.hpp"
#include "game/world/boxPlatform.hpp"

#include <string>

namespace game {
namespace {

constexpr int scoreAboveWhichObstaclesAppear = 40;

} // namespace

void boxSpawner::awake() {
    canSpawnBoxObstacle = false;
}

void boxSpawner::start() {
    spawnPosition = transform().position();
    if (gameManager_GameSide* manager = gameManagerGameSide.get())
        currentWorldType = manager->currentWorldType();
    if (boxGroupPrefab) {
        pool_.reserve(pooledGroups);
        for (int i = 0; i < pooledGroups; ++i) {
            boxGroupProperty* group = buildGroup();
            if (!group) break;
            if (i == 0) stockShelves(*group);
            // A box's child list grows the first time it carries a piece: here, not in a flight.
            for (const Ref<boxPlatform>& box : {group->rightBox, group->leftBox})
                if (box) shelves_[static_cast<size_t>(SparePiece::iCoin)].makeRoomOn(box->transform());
            group->gameObject().setActive(false);
        }
    }
    for (int i = 0; i < groupsAtStart; ++i)
        spawnBoxGroup(i < starterGroups);
}

boxGroupProperty* boxSpawner::buildGroup() {
    GameObject& group = instantiate(boxGroupPrefab, spawnPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    boxGroupProperty* property = group.getComponent<boxGroupProperty>();
    if (!property) {
        Log::error("boxSpawner: the box group template has no boxGroupProperty");
        destroy(group);
        return nullptr;
    }
    pool_.emplace_back(*property);
    return property;
}

void boxSpawner::stockShelves(const boxGroupProperty& group) {
    GameObject& shelf = createGameObject("Spare Pieces", &transform());
    shelf.setActive(false);
    shelves_[static_cast<size_t>(SparePiece::iCoin)].stock(group.InfinityCoinObject, spareICoins,
                                                           shelf.transform());
    shelves_[static_cast<size_t>(SparePiece::powerUp)].stock(group.powerUpObject, sparePowerUps,
                                                             shelf.transform());
    shelves_[static_cast<size_t>(SparePiece::boxObstacle)].stock(BoxObstacle, spareBoxObstacles,
                                                                 shelf.transform());
}

GameObject* boxSpawner::takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make) {
    return shelves_[static_cast<size_t>(kind)].take(parent, make);
}

bool boxSpawner::putBackPiece(GameObject& piece) {
    for (PieceShelf& shelf : shelves_)
        if (shelf.putBack(piece)) return true;
    return false;
}

boxGroupProperty* boxSpawner::idleGroup() const {
    for (const Ref<boxGroupProperty>& group : pool_)
        if (boxGroupProperty* g = group.get(); g && !g->gameObject().activeSelf()) return g;
    return nullptr;
}

void boxSpawner::spawnBoxGroup(bool isStarterBox) {
    if (!boxGroupPrefab) {
        Log::error("boxSpawner: no box group template");
        return;
    }
    const game_collectablesCounter* counter = GCC.get();
    if (!canSpawnBoxObstacle && counter && counter->countedScore > scoreAboveWhichObstaclesAppear)
        canSpawnBoxObstacle = true;
    if (newBoxGroupObject) oldBoxGroupObject = newBoxGroupObject;

    boxGroupProperty* created = idleGroup();
    // More groups out than the pool holds (never in a normal run): build one more and keep it.
    if (!created) created = buildGroup();
    if (!created) return;
    GameObject& group = created->gameObject();
    group.transform().setPositionAndRotation(spawnPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    newBoxGroupObject = Ref<GameObject>(group);
    created->currentWorldType = currentWorldType;
    created->isStarterBoxGroup = isStarterBox;
    if (GameObject* old = oldBoxGroupObject.get()) {
        if (boxGroupProperty* before = old->getComponent<boxGroupProperty>()) {
            created->boxGroupBeforeThis = Ref<boxGroupProperty>(before);
            before->boxGroupAfterThis = Ref<boxGroupProperty>(created);
        }
    }
    created->lay();

    if (spawnPosition.z >= farthestWorldPoint) {
        if (gameManager_GameSide* manager = gameManagerGameSide.get())
            manager->worldIsAtFarthestPoint(farthestWorldPoint);
        else
            Log::warning("boxSpawner: no run manager to move the world back");
        spawnPosition = {0.f, 0.f, groupStep};
    } else {
        spawnPosition += glm::vec3(0.f, 0.f, groupStep);
    }
}

void boxSpawner::callTutorial() {
    if (TutorialManager* tutorial = tutorialManager.get()) {
        tutorial->showTutorial(tutorialStepsDoneCount_);
        return;
    }
    Log::info("boxSpawner: no tutorial in this scene for step " + std::to_string(tutorialStepsDoneCount_));
}

bool boxSpawner::completedTutorialStep(BoxGroupState tutorialPassed) {
    if (tutorialPassed != currentTutorialChallenge_) return false;
    if (tutorialStepsDoneCount_ == 0) {
        currentTutorialChallenge_ = BoxGroupState::leftSideOn;
        tutorialStepsDoneCount_ = 1;
        return true;
    }
    tutorialStepsDoneCount_ = 2;
    if (TutorialManager* tutorial = tutorialManager.get()) tutorial->playerCompletedTutorial();
    return false;
}

} // namespace game
