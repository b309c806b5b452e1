#pragma once
// The worlds' background pieces (see MeshLibrary for the conventions).

#include "game/content/meshLibrary.hpp"

namespace game {

// Null for ids that are not background pieces.
platform::MeshPtr buildSceneryMesh(MeshId id);

} // namespace game
