#pragma once
// The ids and names of the game's procedural meshes (MeshLibrary builds and shares them).

#include <string_view>

namespace game {

// Every mesh once: its id (the enum below), its name (meshName) and whether it encloses a volume
// (meshIsClosed: all but the quads and the arch, whose ends stand in the ground). A new mesh is
// one line here and its recipe in the mesh builders.
#define HOPLINE_MESHES(X)                                                                                    \
    X(ball, true)        /* radius 0.5; uv for stripes (u), bands and a pole disc (v) */                     \
    X(glowSphere, true)  /* radius 0.5 with fewer faces: soft see-through shells (pickup glow, blast) */     \
    X(platformBox, true) /* the track's box, 2.2 x 0.6 x 2.2 with rounded edges */                           \
    X(cube, true)        /* 1 x 1 x 1 rounded: obstacles, glass and plasma boxes */                          \
    X(ring, true)        /* landing ring: radius 1.2, flat in xz */                                          \
    X(coin, true)        /* iCoin: radius 0.5 disc with a raised rim, facing +z */                           \
    X(powerUpGem, true)  /* faceted gem, about 1 tall */                                                     \
    X(glassShard0, true) /* irregular prism pieces of a broken glass box, each within 0.5 of the origin */   \
    X(glassShard1, true)                                                                                     \
    X(glassShard2, true)                                                                                     \
    X(glassShard3, true)                                                                                     \
    X(glassShard4, true)                                                                                     \
    X(quad, false)       /* 1 x 1 in xy facing +z */                                                         \
    X(groundQuad, false) /* 1 x 1 in xz facing +y */                                                         \
    /* Sunset Drift */                                                                                       \
    X(islandRock, true)                                                                                      \
    X(islandGrass, true)                                                                                     \
    X(roundTreeCrown, true)                                                                                  \
    X(treeTrunk, true)                                                                                       \
    /* Deep Lagoon */                                                                                        \
    X(coralPillar, true)                                                                                     \
    X(bubble, true)                                                                                          \
    /* Neon Night */                                                                                         \
    X(neonArch, false)                                                                                       \
    X(neonGrid, true)                                                                                        \
    /* Frost Peaks */                                                                                        \
    X(snowyPeak, true)                                                                                       \
    X(snowCap, true)                                                                                         \
    X(pineFoliage, true)                                                                                     \
    /* Desert Mirage */                                                                                      \
    X(dune, true)                                                                                            \
    X(mesa, true)                                                                                            \
    X(cactus, true)                                                                                          \
    /* Verdant Vale */                                                                                       \
    X(hill, true)                                                                                            \
    X(bigTreeCrown, true)                                                                                    \
    X(bigTreeTrunk, true)

enum class MeshId {
#define HOPLINE_MESH_ID(name, closed) name,
    HOPLINE_MESHES(HOPLINE_MESH_ID)
#undef HOPLINE_MESH_ID
};

inline constexpr int glassShardCount = 5;
inline constexpr int meshCount = 0
#define HOPLINE_MESH_COUNT(name, closed) +1
    HOPLINE_MESHES(HOPLINE_MESH_COUNT)
#undef HOPLINE_MESH_COUNT
    ;

constexpr MeshId glassShard(int index) {
    return static_cast<MeshId>(static_cast<int>(MeshId::glassShard0) + index % glassShardCount);
}

bool meshIsClosed(MeshId id);

std::string_view meshName(MeshId id);

} // namespace game
