#pragma once
// One landing box of a box group: its body takes the run's world look, and it rolls what it
// carries (an obstacle of a laid kind or a pickup) when its group lays itself out. A group laid
// again clears its boxes first, so each pass starts from the box as it was built.

#include "game/prelude.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"

#include <vector>

namespace game {

class BoxSupply;
class InnerRingBumper;

// The group a landing box belongs to, as the box asks it to place what it carries (the BoxGroup).
class ObstacleGroup : public Component {
  public:
    // Whether the group laid before this one carries an obstacle.
    virtual bool obstacleBefore() const = 0;
    // The obstacle side's roll, kept in the group's record for its readers.
    virtual void noteSpawnedObstacle(SpawnableObstacle obstacle) = 0;
    virtual void spawnAnObstacle(SpawnableObstacle obstacleToSpawn, Transform& parentObject) = 0;
};

class LandingBox : public Component {
  public:
    Ref<GameObject> boxBody;
    std::vector<Material> boxPlatformMaterialTypes; // indexed by world type
    Ref<InnerRingBumper> innerRingBumper;
    Ref<ObstacleGroup> parentBoxGroup;
    std::vector<SpawnableObstacle> obstaclesToChoose;

    void spawnSingleObstacle(bool maySpawnCollectable);
    void changeMaterials(int currentWorldTypeID);

    // Called once its group is built: what it holds now is its own.
    void noteAsBuilt();
    // Hidden, its ring and glow at rest, its pieces back on the spawner's shelves, and anything
    // else put on it destroyed.
    void clearForReuse(BoxSupply* spawner);

  private:
    int ownChildren_ = 0;

    HOPLINE_FIELDS(boxBody, boxPlatformMaterialTypes, innerRingBumper, parentBoxGroup, obstaclesToChoose,
                   ownChildren_)
};

} // namespace game
