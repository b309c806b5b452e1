#pragma once
// Keeps the file of box groups ahead of the ball: 15 at the start of a run, then one more each
// time a group falls behind. It raises the world reset when the file has gone far enough along
// z, holds the process-wide "box obstacles allowed" flag and the tutorial's counters.

#include "game/prelude.hpp"
#include "game/world/boxGroupProperty.hpp"
#include "platform/core/core.hpp"

namespace game {

class gameManager_GameSide;
class game_collectablesCounter;
class TutorialManager; // the tutorial, a later step

class boxSpawner : public Component {
  public:
    static constexpr int groupsAtStart = 15;
    static constexpr int starterGroups = 11;
    static constexpr float groupStep = 6.f;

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
    int tutorialStepsDoneCount_ = 0;
    BoxGroupState currentTutorialChallenge_ = BoxGroupState::rightSideOn;
};

} // namespace game
