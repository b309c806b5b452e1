/*
 * Rolls what a single box carries and gives it the material of the current world. The roll looks
 * at the previous group's record and the process-wide obstacle flag, then hands its result to the
 * parent group, which builds the piece. The parent must therefore be linked before a roll is asked
 * for.
 */
#include "game/world/boxPlatform.hpp"

#include "game/world/boxGroupProperty.hpp"
#include "game/world/boxSpawner.hpp"
#include "platform/render/meshRenderer.hpp"

#include <string>

namespace game {

void boxPlatform::SpawnSingleObstacle(bool maySpawnCollectable) {
    boxGroupProperty* group = parentBoxGroup.get();
    if (!group) {
        Log::error("boxPlatform: " + gameObject().name() + " has no parent box group");
        return;
    }
    obstaclesToChoose.assign(1, SpawnableObstacle::nothing);
    if (!maySpawnCollectable) {
        const boxGroupProperty* before = group->boxGroupBeforeThis.get();
        const bool obstacleBefore = before && before->spawnedObstacle == SpawnableObstacle::boxObstacle;
        // An obstacle in the group before is enough even with the flag off. With neither, the list
        // keeps one entry and the roll can only give index 0.
        if (obstacleBefore || boxSpawner::canSpawnBoxObstacle)
            obstaclesToChoose.push_back(SpawnableObstacle::boxObstacle);
    }
    const auto index = static_cast<size_t>(Random::range(0, static_cast<int>(obstaclesToChoose.size())));
    const SpawnableObstacle chosen = obstaclesToChoose[index];
    // Only the obstacle side writes the group's record: a pickup roll after it must not hide
    // the obstacle from the readers of the record.
    if (!maySpawnCollectable) group->spawnedObstacle = chosen;
    // Must come after the record is written, since the group resets that record when it has no
    // obstacle template.
    group->spawnAnObstacle(chosen, transform());
}

void boxPlatform::changeMaterials(int currentWorldTypeID) {
    GameObject* body = boxBody.get();
    MeshRenderer* renderer = body ? body->getComponent<MeshRenderer>() : nullptr;
    // The check for an empty list also guarantees that entry 0 exists for the fallback below.
    if (!renderer || boxPlatformMaterialTypes.empty()) return;
    // With three materials, types 0 to 2 are used as they are, while -1 or 3 falls back to 0.
    if (currentWorldTypeID < 0 || currentWorldTypeID >= static_cast<int>(boxPlatformMaterialTypes.size())) {
        // Said once: every box of the run would repeat it.
        static int warnedFor = -1;
        if (warnedFor != currentWorldTypeID)
            Log::warning("boxPlatform: world type " + std::to_string(currentWorldTypeID) +
                         " has no box material, using world type 0");
        warnedFor = currentWorldTypeID;
        currentWorldTypeID = 0;
    }
    renderer->setMaterial(boxPlatformMaterialTypes[static_cast<size_t>(currentWorldTypeID)]);
}

} // namespace game
