#pragma once
// What a box group and its landing boxes ask of the spawner that lays them: the spare pieces and
// obstacles they carry, their successor, whether a power-up or an obstacle may come, the
// tutorial's progress and the call to make every group safe. They hold a Ref to this and the
// spawner implements it, so a group includes no spawner.

#include "game/prelude.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/sparePiece.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "platform/core/core.hpp"

namespace game {

class BoxSupply : public PowerUpGrants {
  public:
    // Process-wide; every run starts without box obstacles.
    static inline bool canSpawnBoxObstacle = false;
    // Every group turns safe (a continue).
    Event<> disableAllObstacles;
    // The next box to roll may carry a power-up (granted by the score, taken by the box).
    bool anyBoxCanInstantiatePowerUp = false;
    void grantPowerUp() override { anyBoxCanInstantiatePowerUp = true; }

    virtual void spawnBoxGroup(bool isStarterBox) = 0;
    // A spare piece shown on `parent`, or one built from `make` when none is left.
    virtual GameObject* takePiece(SparePiece kind, Transform& parent, const ObjectTemplate& make) = 0;
    // A spare obstacle of that kind shown on `parent`, or one built from its template when none
    // is left; null when the kind has no template.
    virtual GameObject* takeObstacle(SpawnableObstacle kind, Transform& parent) = 0;
    // Back on its shelf, hidden; false when it is not a spare (so its owner destroys it).
    virtual bool putBackPiece(GameObject& piece) = 0;
    virtual int tutorialStepsDoneCount() const = 0;
};

} // namespace game
