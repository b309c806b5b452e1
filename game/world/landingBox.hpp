#pragma once
// One landing box of a box group: its body takes the run's world look, and it rolls what it
// carries (a box obstacle or a pickup) when its group lays itself out. A group laid again clears
// its boxes first, so each pass starts from the box as it was built.

#include "game/prelude.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/render/material.hpp"

#include <vector>

namespace game {

class BoxGroup;
class BoxSpawner;
class InnerRingBumper;

class LandingBox : public Component {
  public:
    Ref<GameObject> boxBody;
    std::vector<Material> boxPlatformMaterialTypes; // indexed by world type
    Ref<InnerRingBumper> innerRingBumper;
    Ref<BoxGroup> parentBoxGroup;
    std::vector<SpawnableObstacle> obstaclesToChoose;

    void spawnSingleObstacle(bool maySpawnCollectable);
    void changeMaterials(int currentWorldTypeID);

    // Called once its group is built: what it holds now is its own.
    void noteAsBuilt();
    // Hidden, its ring and glow at rest, its pieces back on the spawner's shelves, and anything
    // else put on it destroyed.
    void clearForReuse(BoxSpawner* spawner);

  private:
    int ownChildren_ = 0;

    HOPLINE_FIELDS(boxBody, boxPlatformMaterialTypes, innerRingBumper, parentBoxGroup, obstaclesToChoose,
                   ownChildren_)
};

} // namespace game
