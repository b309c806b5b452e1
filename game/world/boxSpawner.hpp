#pragma once
// Keeps the file of box groups ahead of the ball: 15 at the start of a run, then one more each
// time a group falls behind. It raises the world reset when the file has gone far enough along
// z, holds the process-wide "box obstacles allowed" flag and the tutorial's counters.
// The groups are built when the run starts and reused: a group that falls behind goes back to the
// pool and is laid again at the front, so a flight never stops to build one.

#include "game/prelude.hpp"
#include "game/world/boxGroupProperty.hpp"
#include "platform/core/core.hpp"

#include <vector>

namespace game {

class gameManager_GameSide;
class game_collectablesCounter;
class TutorialManager; // the tutorial, a later step

class boxSpawner : public Component {
  public:
    static constexpr int groupsAtStart = 15;
    static constexpr int starterGroups = 11;
    static constexpr float groupStep = 6.f;
    // Fifteen out, and one more: a group that falls behind lays its successor before it goes.
    static constexpr int pooledGroups = groupsAtStart + 1;

    ObjectTemplate boxGroupPrefab;
    ObjectTemplate BoxObstacle;
    ObjectTemplate PlasmaObstacle;
    ObjectTemplate GlassObstacle;
    float farthestWorldPoint = 600.f;
    Ref<TutorialManager> tutorialManager;
    Ref<game_collectablesCounter> GCC;
    Ref<gameManager_GameSide> gameManagerGameSide;
    glm::vec3 spawnPosition{0.f};
    Ref<GameObject> oldBoxGroupObject;
    Ref<GameObject> newBoxGroupObject;
    Event<> disableAllObstacles;
    bool anyBoxCanInstantiatePowerUp = false;
    // Process-wide; every run starts without box obstacles.
    static inline bool canSpawnBoxObstacle = false;
    int currentWorldType = 0;

    int tutorialStepsDoneCount() const { return tutorialStepsDoneCount_; }
    BoxGroupState currentTutorialChallenge() const { return currentTutorialChallenge_; }

    void awake() override;
    void start() override;

    void spawnBoxGroup(bool isStarterBox);
    void callTutorial();
    bool completedTutorialStep(BoxGroupState tutorialPassed);

  private:
    boxGroupProperty* buildGroup();
    boxGroupProperty* idleGroup() const;

    std::vector<Ref<boxGroupProperty>> pool_;
    int tutorialStepsDoneCount_ = 0;
    BoxGroupState currentTutorialChallenge_ = BoxGroupState::rightSideOn;
};

} // namespace game
