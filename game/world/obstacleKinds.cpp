/*
 * Matches an object's tag against each obstacle kind's lethal tag, stopping at the first hit.
 */
#include "game/world/obstacleKinds.hpp"

namespace game {

bool carriesLethalTag(const GameObject& object) {
    for (const ObstacleKind* kind : obstacleKinds)
        if (object.compareTag(kind->lethalTag)) return true;
    return false;
}

} // namespace game
