#pragma once
// The worlds' background pieces (see MeshLibrary for the conventions).

#include "game/content/meshIds.hpp"
#include "platform/render/meshData.hpp"

namespace game {

// Null for ids that are not background pieces.
platform::MeshPtr buildSceneryMesh(MeshId id);

} // namespace game
