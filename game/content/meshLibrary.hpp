#pragma once
// The game's procedural meshes, each built once on first use and shared. Sizes are in world
// units; background pieces stand on y = 0 around the origin (the island floats: its
// rock hangs below y = 0 and its grass sits on it) so the scenery can scale and scatter them
// freely. The parts of a tree (trunk, crown or foliage) share the tree's foot as their origin.

#include "game/content/meshIds.hpp"
#include "platform/render/meshData.hpp"

#include <array>
#include <string_view>

namespace game {

class MeshLibrary {
  public:
    static platform::MeshPtr get(MeshId id);
    // Builds every mesh now (start-up), so none is built in the middle of a run.
    static void warmUp();
};

// Builds a fresh copy of the mesh (MeshLibrary keeps one of each).
platform::MeshPtr buildMesh(MeshId id);

} // namespace game
