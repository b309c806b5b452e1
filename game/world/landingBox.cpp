#include "game/world/landingBox.hpp"

#include "game/world/boxGlow.hpp"
#include "game/world/boxSupply.hpp"
#include "game/world/innerRingBumper.hpp"
#include "platform/render/meshRenderer.hpp"

#include <string>

namespace game {

void LandingBox::spawnSingleObstacle(bool maySpawnCollectable) {
    ObstacleGroup* group = parentBoxGroup.get();
    if (!group) {
        Log::error("LandingBox: " + gameObject().name() + " has no parent box group");
        return;
    }
    obstaclesToChoose.assign(1, SpawnableObstacle::nothing);
    if (!maySpawnCollectable) {
        if (group->obstacleBefore() || BoxSupply::canSpawnBoxObstacle)
            obstaclesToChoose.insert(obstaclesToChoose.end(), laidObstacles.begin(), laidObstacles.end());
    }
    const auto index = static_cast<size_t>(Random::range(0, static_cast<int>(obstaclesToChoose.size())));
    const SpawnableObstacle chosen = obstaclesToChoose[index];
    // Only the obstacle side writes the group's record: a pickup roll after it must not hide
    // the obstacle from the readers of the record.
    if (!maySpawnCollectable) group->noteSpawnedObstacle(chosen);
    group->spawnAnObstacle(chosen, transform());
}

void LandingBox::changeMaterials(int currentWorldTypeID) {
    GameObject* body = boxBody.get();
    MeshRenderer* renderer = body ? body->getComponent<MeshRenderer>() : nullptr;
    if (!renderer || boxPlatformMaterialTypes.empty()) return;
    if (currentWorldTypeID < 0 || currentWorldTypeID >= static_cast<int>(boxPlatformMaterialTypes.size())) {
        // Said once: every box of the run would repeat it.
        static int warnedFor = -1;
        if (warnedFor != currentWorldTypeID)
            Log::warning("LandingBox: world type " + std::to_string(currentWorldTypeID) +
                         " has no box material, using world type 0");
        warnedFor = currentWorldTypeID;
        currentWorldTypeID = 0;
    }
    renderer->setMaterial(boxPlatformMaterialTypes[static_cast<size_t>(currentWorldTypeID)]);
}

void LandingBox::noteAsBuilt() {
    ownChildren_ = transform().childCount();
    // Room for every candidate of a roll now, so a flight never grows the list.
    obstaclesToChoose.reserve(1 + laidObstacles.size());
}

void LandingBox::clearForReuse(BoxSupply* spawner) {
    gameObject().setActive(false);
    if (InnerRingBumper* ring = innerRingBumper.get()) ring->rest();
    if (BoxGlow* glow = getComponent<BoxGlow>()) glow->rest();
    // From the last: a piece put back leaves this list.
    for (int i = transform().childCount() - 1; i >= ownChildren_; --i) {
        GameObject& extra = transform().getChild(i)->gameObject();
        if (spawner && spawner->putBackPiece(extra)) continue;
        extra.setActive(false);
        destroy(extra);
    }
}

} // namespace game
