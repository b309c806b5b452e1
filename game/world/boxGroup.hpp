#pragma once
// One box group of the track: a left and a right landing box, of which it shows one or both,
// and what each carries. It decides its layout before its first frame after the spawner lays it
// (so it sees what the spawner set), and once it lies 15 units behind the ball it lays its
// successor and goes back to the spawner's pool, cleared to how it was built, to be laid again
// further on. What its boxes carry comes off the spawner's shelves of spare pieces.

#include "game/prelude.hpp"
#include "game/world/landingBox.hpp"
#include "game/world/sparePiece.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <optional>
#include <vector>

namespace game {

class BoxSupply;
class WorldResetMover;

class BoxGroup : public ObstacleGroup {
  public:
    enum class BoxGroupState { bothSidesOn = 0, leftSideOn = 1, rightSideOn = 2 };

    BoxGroupState boxGroupState = BoxGroupState::bothSidesOn;
    bool isStarterBoxGroup = false;
    // Set by the spawner where a tutorial run needs a given layout instead of a roll.
    std::optional<BoxGroupState> plannedLayout;
    Ref<LandingBox> rightBox;
    Ref<LandingBox> leftBox;
    int currentWorldType = 0;
    ObjectTemplate iCoinObject;
    ObjectTemplate powerUpObject;
    Ref<BoxSupply> boxSpawner;
    Ref<WorldResetMover> worldResetMover;
    Ref<Transform> theBallTransform;
    Ref<BoxGroup> boxGroupBeforeThis;
    Ref<BoxGroup> boxGroupAfterThis;
    Ref<GameObject> obstacleGameObject;
    Ref<GameObject> nonObstacleObject;
    // Keeps the obstacle side's result (a pickup roll never overwrites it), so the next group,
    // the ball's landing bump and the safe-making all see whether this group carries an obstacle.
    SpawnableObstacle spawnedObstacle = SpawnableObstacle::nothing;
    std::vector<SpawnableObstacle> obstaclesToChoose;
    float distanceBetweenObjectAndBall = 0.f;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    // Shows the group where the spawner placed it; it chooses its layout before its first frame.
    void lay();
    // Hides the group as it was built: pieces back on the shelves, boxes hidden and at rest, no
    // links, no record. Whatever else was put on it is destroyed, as it went with a destroyed group.
    void returnToPool();

    void makeBoxGroupSafeEvent();
    // Only one box stays, the other goes with what it carries: a lesson laid on a group again.
    void keepOnlySide(BoxGroupState side);
    void prepareForBallPowerupLanding();
    void activatePlatform(LandingBox& platform);
    void spawnAnObstacle(SpawnableObstacle obstacleToSpawn, Transform& parentObject) override;
    bool obstacleBefore() const override;
    void noteSpawnedObstacle(SpawnableObstacle obstacle) override { spawnedObstacle = obstacle; }

  private:
    void findBall(const char* missingMessage);
    void unlinkFromSpawner();
    void layOut();
    GameObject* takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make);

    int ownChildren_ = 0; // the group's own children as built: its boxes
    bool layoutDue_ = false;

    HOPLINE_FIELDS(boxGroupState, isStarterBoxGroup, plannedLayout, rightBox, leftBox, currentWorldType,
                   iCoinObject, powerUpObject, boxSpawner, worldResetMover, theBallTransform,
                   boxGroupBeforeThis, boxGroupAfterThis, obstacleGameObject, nonObstacleObject,
                   spawnedObstacle, obstaclesToChoose, distanceBetweenObjectAndBall, ownChildren_, layoutDue_)
};

using BoxGroupState = BoxGroup::BoxGroupState;

} // namespace game
