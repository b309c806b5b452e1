#pragma once
// Keeps the file of box groups ahead of the ball: 15 at the start of a run, then one more each
// time a group falls behind. It raises the world reset when the file has gone far enough along
// z, holds the process-wide "box obstacles allowed" flag and the tutorial's counters.
// The groups are built when the run starts and reused: a group that falls behind goes back to the
// pool and is laid again at the front, so a flight never stops to build one.

#include "game/prelude.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/boxSupply.hpp"
#include "game/world/obstacleKinds.hpp"
#include "game/world/pieceShelf.hpp"
#include "game/world/sparePiece.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <array>
#include <optional>
#include <vector>

namespace game {

class RunControl;
class ScoreCounter;
class TutorialManager;

class BoxSpawner : public BoxSupply {
  public:
    static constexpr int groupsAtStart = 15;
    static constexpr int starterGroups = 11;
    static constexpr float groupStep = 6.f;
    // Fifteen out, and one more: a group that falls behind lays its successor before it goes.
    static constexpr int pooledGroups = groupsAtStart + 1;
    // Spare pieces for all the groups: long runs carried at most 14 iCoins and one power-up at
    // once (the obstacles' spares are their kind's). A shelf that runs short builds one more and
    // keeps it.
    static constexpr int spareICoins = 18;
    static constexpr int sparePowerUps = 2;
    // A tutorial run lays its two lesson groups right after the starters (right only, then left
    // only) and then a few groups with both boxes, so the first one-sided group of the run proper
    // never comes straight after the last lesson.
    static constexpr int groupsWithBothBoxesAfterTutorial = 4;

    ObjectTemplate boxGroupPrefab;
    // Every obstacle kind's template, by its place in obstacleKinds; the kinds the spawner does
    // not lay are built and kept all the same.
    std::array<ObjectTemplate, obstacleKinds.size()> obstacleTemplates;
    // The spawner sits at the origin and the world moves back every 100 groups: the group that
    // triggers it lands at z = 0 and the track stays seamless.
    float farthestWorldPoint = 600.f;
    Ref<TutorialManager> tutorialManager;
    Ref<ScoreCounter> scoreCounter;
    Ref<RunControl> runManager;
    glm::vec3 spawnPosition{0.f};
    Ref<GameObject> oldBoxGroupObject;
    Ref<GameObject> newBoxGroupObject;
    // disableAllObstacles, anyBoxCanInstantiatePowerUp and canSpawnBoxObstacle: see BoxSupply.
    int currentWorldType = 0;

    int tutorialStepsDoneCount() const override { return tutorialStepsDoneCount_; }
    ObjectTemplate& obstacleTemplate(const ObstacleKind& kind) {
        return obstacleTemplates[obstacleKindIndex(kind)];
    }
    BoxGroupState currentTutorialChallenge() const { return currentTutorialChallenge_; }

    void awake() override;
    void start() override;

    void spawnBoxGroup(bool isStarterBox) override;
    GameObject* takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make) override;
    GameObject* takeObstacle(SpawnableObstacle kind, Transform& parent) override;
    bool putBackPiece(GameObject& piece) override;
    // The layout a tutorial run gives the group laid `index`-th in the run (0 is the first), or
    // none where the group rolls its own.
    static std::optional<BoxGroupState> tutorialLayout(int index);
    void callTutorial();
    bool completedTutorialStep(BoxGroupState tutorialPassed);
    // A continued tutorial run still teaches: the safe-making gave every group both boxes, so the
    // lessons not yet passed go back on the groups straight after `current`, as they came before.
    void resumeTutorialLessonsAfter(BoxGroup& current);

  private:
    BoxGroup* buildGroup();
    BoxGroup* idleGroup() const;
    void stockShelves(const BoxGroup& group);

    RefList<BoxGroup> pool_;
    std::array<PieceShelf, 2> shelves_; // by SparePiece
    // By the kind's place in obstacleKinds; only the laid kinds' are stocked.
    std::array<PieceShelf, obstacleKinds.size()> obstacleShelves_;
    int groupsLaid_ = 0;
    int tutorialStepsDoneCount_ = 0;
    BoxGroupState currentTutorialChallenge_ = BoxGroupState::rightSideOn;

    HOPLINE_FIELDS(boxGroupPrefab, obstacleTemplates, farthestWorldPoint, tutorialManager, scoreCounter,
                   runManager, spawnPosition, oldBoxGroupObject, newBoxGroupObject, disableAllObstacles,
                   anyBoxCanInstantiatePowerUp, currentWorldType, pool_, shelves_, obstacleShelves_,
                   groupsLaid_, tutorialStepsDoneCount_, currentTutorialChallenge_)
};

} // namespace game
