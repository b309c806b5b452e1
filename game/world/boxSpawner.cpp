/*
 * Lays the track's box groups from a pool and sets what each is told before it shows. At the start
 * it builds the groups, stocks the spare pieces and lays the first stretch; later, a group that
 * has fallen behind asks for its successor. Each laying moves the spawn position one step on, or
 * wraps it when the world moves back. The tutorial's progress, also kept here, steers which sides
 * groups show.
 */
#include "game/world/boxSpawner.hpp"

#include "game/run/runControl.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/landingBox.hpp"
#include "game/world/obstacleKinds.hpp"

#include <string>

namespace game {
namespace {

constexpr int scoreAboveWhichObstaclesAppear = 40;

} // namespace

void BoxSpawner::awake() {
    canSpawnBoxObstacle = false;
    // Given its counter, the spawner registers with it: the score knows it only as PowerUpGrants.
    if (ScoreCounter* counter = scoreCounter.get())
        if (!counter->boxSpawner) counter->boxSpawner = Ref<BoxSpawner>(*this);
}

void BoxSpawner::start() {
    spawnPosition = transform().position();
    if (RunControl* manager = runManager.get()) currentWorldType = manager->currentWorldType();
    if (boxGroupPrefab) {
        pool_.reserve(pooledGroups);
        for (int i = 0; i < pooledGroups; ++i) {
            BoxGroup* group = buildGroup();
            if (!group) break;
            // The coin and power-up templates are read off a built group, so the shelves can be
            // stocked only once the first one exists.
            if (i == 0) stockShelves(*group);
            // A box's child list grows the first time it carries a piece: here, not in a flight.
            for (const Ref<LandingBox>& box : {group->rightBox, group->leftBox})
                if (box) shelves_[static_cast<size_t>(SparePiece::iCoin)].makeRoomOn(box->transform());
            // Being inactive is what marks a group as free for idleGroup.
            group->gameObject().setActive(false);
        }
    }
    for (int i = 0; i < groupsAtStart; ++i)
        spawnBoxGroup(i < starterGroups);
}

BoxGroup* BoxSpawner::buildGroup() {
    GameObject& group = instantiate(boxGroupPrefab, spawnPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    BoxGroup* property = group.getComponent<BoxGroup>();
    if (!property) {
        Log::error("BoxSpawner: the box group template has no BoxGroup");
        destroy(group);
        return nullptr;
    }
    pool_.emplace_back(*property);
    return property;
}

void BoxSpawner::stockShelves(const BoxGroup& group) {
    GameObject& shelf = createGameObject("Spare Pieces", &transform());
    shelf.setActive(false);
    shelves_[static_cast<size_t>(SparePiece::iCoin)].stock(group.iCoinObject, spareICoins, shelf.transform());
    shelves_[static_cast<size_t>(SparePiece::powerUp)].stock(group.powerUpObject, sparePowerUps,
                                                             shelf.transform());
    for (const SpawnableObstacle laid : laidObstacles) {
        const ObstacleKind& kind = *obstacleKindOf(laid);
        const size_t k = obstacleKindIndex(kind);
        obstacleShelves_[k].stock(obstacleTemplates[k], kind.spares, shelf.transform());
    }
}

GameObject* BoxSpawner::takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make) {
    return shelves_[static_cast<size_t>(kind)].take(parent, make);
}

// Null when the kind is not in the table or has no template; the group then logs it and leaves
// that box clear.
GameObject* BoxSpawner::takeObstacle(SpawnableObstacle kind, Transform& parent) {
    const ObstacleKind* carried = obstacleKindOf(kind);
    if (!carried) return nullptr;
    const size_t k = obstacleKindIndex(*carried);
    if (!obstacleTemplates[k]) return nullptr;
    return obstacleShelves_[k].take(parent, obstacleTemplates[k]);
}

bool BoxSpawner::putBackPiece(GameObject& piece) {
    for (PieceShelf& shelf : shelves_)
        if (shelf.putBack(piece)) return true;
    for (PieceShelf& shelf : obstacleShelves_)
        if (shelf.putBack(piece)) return true;
    return false;
}

// A group that asks for its successor is still active during the call, so it cannot be handed out
// as its own successor.
BoxGroup* BoxSpawner::idleGroup() const {
    for (const Ref<BoxGroup>& group : pool_)
        if (BoxGroup* g = group.get(); g && !g->gameObject().activeSelf()) return g;
    return nullptr;
}

void BoxSpawner::spawnBoxGroup(bool isStarterBox) {
    if (!boxGroupPrefab) {
        Log::error("BoxSpawner: no box group template");
        return;
    }
    const ScoreCounter* counter = scoreCounter.get();
    // Opens at a score of 41, not 40, and a lower count later does not close it again here.
    if (!canSpawnBoxObstacle && counter && counter->countedScore > scoreAboveWhichObstaclesAppear)
        canSpawnBoxObstacle = true;
    if (newBoxGroupObject) oldBoxGroupObject = newBoxGroupObject;

    BoxGroup* created = idleGroup();
    // More groups out than the pool holds (never in a normal run): build one more and keep it.
    if (!created) created = buildGroup();
    if (!created) return;
    GameObject& group = created->gameObject();
    group.transform().setPositionAndRotation(spawnPosition, glm::quat(1.f, 0.f, 0.f, 0.f));
    newBoxGroupObject = Ref<GameObject>(group);
    created->currentWorldType = currentWorldType;
    created->isStarterBoxGroup = isStarterBox;
    created->plannedLayout =
        TutorialManager::tutorialModeActive ? tutorialLayout(groupsLaid_) : std::optional<BoxGroupState>();
    ++groupsLaid_;
    if (GameObject* old = oldBoxGroupObject.get()) {
        if (BoxGroup* before = old->getComponent<BoxGroup>()) {
            created->boxGroupBeforeThis = Ref<BoxGroup>(before);
            before->boxGroupAfterThis = Ref<BoxGroup>(created);
        }
    }
    // Comes last because lay switches the group on, and the group then picks its layout in its
    // start or update from the fields set above.
    created->lay();

    // Tested after laying, so the group at the far point is already out when the world moves back.
    // With steps of 6 from 0 and a far point of 600, the 101st group triggers it; moved back by
    // 600 it lies at 0, so the next belongs at 6.
    if (spawnPosition.z >= farthestWorldPoint) {
        if (RunControl* manager = runManager.get())
            manager->worldIsAtFarthestPoint(farthestWorldPoint);
        else
            Log::warning("BoxSpawner: no run manager to move the world back");
        spawnPosition = {0.f, 0.f, groupStep};
    } else {
        spawnPosition += glm::vec3(0.f, 0.f, groupStep);
    }
}

// With 11 starters, indexes 0 to 10 have no plan, 11 is right only, 12 left only, 13 to 16 have
// both boxes, and from 17 on groups roll their own.
std::optional<BoxGroupState> BoxSpawner::tutorialLayout(int index) {
    if (index < starterGroups) return std::nullopt;
    if (index == starterGroups) return BoxGroupState::rightSideOn;
    if (index == starterGroups + 1) return BoxGroupState::leftSideOn;
    if (index <= starterGroups + 1 + groupsWithBothBoxesAfterTutorial) return BoxGroupState::bothSidesOn;
    return std::nullopt;
}

void BoxSpawner::callTutorial() {
    if (TutorialManager* tutorial = tutorialManager.get()) {
        tutorial->showTutorial(tutorialStepsDoneCount_);
        return;
    }
    Log::info("BoxSpawner: no tutorial in this scene for step " + std::to_string(tutorialStepsDoneCount_));
}

void BoxSpawner::resumeTutorialLessonsAfter(BoxGroup& current) {
    if (!TutorialManager::tutorialModeActive || tutorialStepsDoneCount_ >= 2) return;
    BoxGroup* next = current.boxGroupAfterThis.get();
    // With no lesson passed, the next group becomes right only and the one after it left only;
    // with the first passed, the next group itself becomes left only. A missing link ends the walk
    // early.
    if (next && tutorialStepsDoneCount_ == 0) {
        next->keepOnlySide(BoxGroupState::rightSideOn);
        next = next->boxGroupAfterThis.get();
    }
    if (next) next->keepOnlySide(BoxGroupState::leftSideOn);
}

// True only when the right side lesson has just been passed and the left one follows. Passing the
// left one returns false, as a mismatch does, but sets the count to 2 and tells the tutorial
// manager.
bool BoxSpawner::completedTutorialStep(BoxGroupState tutorialPassed) {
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
