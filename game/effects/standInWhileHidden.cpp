#include "game/effects/standInWhileHidden.hpp"

namespace game {

void StandInWhileHidden::lateUpdate() {
    GameObject* shown = watched.get();
    GameObject* fill = standIn.get();
    if (!shown || !fill) return;
    const bool wanted = shown->activeSelf() == alongside;
    if (fill->activeSelf() != wanted) fill->setActive(wanted);
}

} // namespace game
