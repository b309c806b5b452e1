#pragma once
// The tutorial window of "GameScene": its first child is the main panel (with the window sounds),
// whose first three children are the right-side lesson, the left-side lesson and the final panel,
// each with its own close button.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class TutorialManager;
class BoxSpawner;
class RunManager;

// Lays the hidden window under `canvas` and its manager, wired to the run manager and the spawner.
TutorialManager& buildTutorial(Transform& canvas, RunManager& manager, BoxSpawner& spawner);

} // namespace game
