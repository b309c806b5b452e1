#pragma once
// The game's procedural meshes, each built once on first use and shared. Sizes are in world
// units; background pieces stand on y = 0 around the origin (the island floats: its
// rock hangs below y = 0 and its grass sits on it) so the scenery can scale and scatter them
// freely. The parts of a tree (trunk, crown or foliage) share the tree's foot as their origin.

#include "platform/render/meshData.hpp"

#include <array>
#include <string_view>

namespace game {

enum class MeshId {
    ball,        // radius 0.5; uv for stripes (u), bands and a pole disc (v)
    glowSphere,  // radius 0.5 with fewer faces: soft see-through shells (pickup glow, blast field)
    platformBox, // the track's box, 2.2 x 0.6 x 2.2 with rounded edges
    cube,        // 1 x 1 x 1 rounded: obstacles, glass and plasma boxes
    ring,        // landing ring: radius 1.2, flat in xz
    coin,        // iCoin: radius 0.5 disc with a raised rim, facing +z
    powerUpGem,  // faceted gem, about 1 tall
    glassShard0, // irregular prism pieces of a broken glass box, each within 0.5 of the origin
    glassShard1,
    glassShard2,
    glassShard3,
    glassShard4,
    quad,       // 1 x 1 in xy facing +z
    groundQuad, // 1 x 1 in xz facing +y
    // Sunset Drift
    islandRock,
    islandGrass,
    roundTreeCrown,
    treeTrunk,
    // Deep Lagoon
    coralPillar,
    bubble,
    // Neon Night
    neonArch,
    neonGrid,
    // Frost Peaks
    snowyPeak,
    snowCap,
    pineFoliage,
    // Desert Mirage
    dune,
    mesa,
    cactus,
    // Verdant Vale
    hill,
    bigTreeCrown,
    bigTreeTrunk,
};

inline constexpr int glassShardCount = 5;
inline constexpr int meshCount = static_cast<int>(MeshId::bigTreeTrunk) + 1;

constexpr MeshId glassShard(int index) {
    return static_cast<MeshId>(static_cast<int>(MeshId::glassShard0) + index % glassShardCount);
}

// True for meshes that enclose a volume (every piece but the quads and the arch, whose ends
// stand in the ground).
bool meshIsClosed(MeshId id);

std::string_view meshName(MeshId id);

class MeshLibrary {
  public:
    static platform::MeshPtr get(MeshId id);
    // Builds every mesh now (start-up), so none is built in the middle of a run.
    static void warmUp();
};

// Builds a fresh copy of the mesh (MeshLibrary keeps one of each).
platform::MeshPtr buildMesh(MeshId id);

} // namespace game
