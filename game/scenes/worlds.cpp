#include "game/scenes/worlds.hpp"

#include "game/scenes/sceneKit.hpp"
#include "game/scenes/templates/sceneryPieces.hpp"

namespace game::catalogue {

using platform::Color;
using platform::Material;
using platform::SurfacePattern;

namespace {

// The track's boxes: a soft sheen, so their tops read as flat under the light.
constexpr float boxGloss = 0.3f;
constexpr glm::vec4 worldColour{0.f}; // a home piece part in the world's scenery colour

Color shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// ---- The run's scenery, one dress per world ------------------------------------------------------
// Sunset Drift: floating islands below the track with round trees, in a peach sky.
void sunsetDrift(PieceBuilder& b, const WorldType& w) {
    const Material rock = kit::matte({0.72f, 0.46f, 0.42f, 1.f});
    const Material grass = kit::matte(w.sceneryColor);
    const Material trunk = kit::matte({0.5f, 0.32f, 0.25f, 1.f});
    const Material crowns[] = {kit::matte({0.42f, 0.72f, 0.38f, 1.f}), kit::matte({0.98f, 0.62f, 0.5f, 1.f}),
                               kit::matte({0.62f, 0.8f, 0.4f, 1.f})};
    for (int i = 0; i < 10; ++i) {
        const float size = b.range(1.2f, 2.6f);
        const glm::vec3 at = b.besideClear(2.2f * size, 14.f, b.range(-9.f, -3.f));
        const float yaw = b.range(0.f, 360.f);
        b.prop(MeshId::islandRock, rock, at, size, yaw);
        b.prop(MeshId::islandGrass, grass, at, size, yaw);
        const int trees = static_cast<int>(b.range(0.f, 2.99f));
        for (int t = 0; t < trees; ++t) {
            const float dx = b.range(-1.f, 1.f);
            const float dz = b.range(-1.f, 1.f);
            const glm::vec3 foot = at + glm::vec3(dx * size, 0.3f * size, dz * size);
            const float treeSize = size * b.range(0.7f, 1.1f);
            b.prop(MeshId::treeTrunk, trunk, foot, treeSize);
            b.prop(MeshId::roundTreeCrown, crowns[(i + t) % 3], foot, treeSize, b.range(0.f, 360.f));
        }
    }
}

// Deep Lagoon: a sea floor far below with coral pillars and rising bubbles.
void deepLagoon(PieceBuilder& b, const WorldType& w) {
    b.ground(kit::matte(shade(w.skyTop, 1.2f)), -10.f);
    const Material corals[] = {kit::matte(w.sceneryColor), kit::matte({1.f, 0.72f, 0.4f, 1.f}),
                               kit::matte({0.7f, 0.45f, 0.9f, 1.f})};
    for (int i = 0; i < 16; ++i)
        b.scattered(MeshId::coralPillar, corals[i % 3], b.beside(pieceNearSide, 24.f, -10.f), 1.6f, 3.4f);
    Material bubble = kit::lit({0.9f, 1.f, 1.f, 0.45f}, 0.9f);
    bubble.transparent = true;
    for (int i = 0; i < 14; ++i) {
        const float y = b.range(-6.f, 3.f);
        b.scattered(MeshId::bubble, bubble, b.beside(pieceNearSide - 1.f, 16.f, y), 0.3f, 0.9f, false);
    }
}

// Neon Night: a glowing grid floor and rows of neon arches along both sides of the track, turned
// to run beside it and far enough out that none crosses the ball on screen (nor the line from the
// camera through it, in a power-up flight's pulled-back view too).
void neonNight(PieceBuilder& b, const WorldType& w) {
    b.ground(kit::matte({0.03f, 0.02f, 0.08f, 1.f}));
    const Material grid = kit::neon({0.2f, 0.95f, 1.f, 1.f});
    constexpr float tile = 25.f; // the grid mesh is 4 x 4 units
    for (float x = -tile * 1.5f; x <= tile * 1.5f; x += tile)
        for (float z = -pieceHalfSpan + tile / 2.f; z < pieceHalfSpan; z += tile)
            b.prop(MeshId::neonGrid, grid, {x, pieceGroundDepth, z}, {tile / 4.f, 1.f, tile / 4.f});
    const Material arches[] = {kit::neon(w.sceneryColor), kit::neon({0.2f, 0.95f, 1.f, 1.f})};
    constexpr float archScale = 4.f; // 10 units high and 20 long
    constexpr float archSideX = 16.f;
    for (int i = 0; i < 4; ++i)
        for (const float side : {-1.f, 1.f})
            b.prop(MeshId::neonArch, arches[i % 2],
                   {side * archSideX, pieceGroundDepth, -pieceHalfSpan + 12.5f + 25.f * i}, archScale, 90.f);
}

// Frost Peaks: a snowfield with snowy peaks behind rows of pines.
void frostPeaks(PieceBuilder& b, const WorldType& w) {
    b.ground(kit::matte(w.sceneryColor));
    const Material rock = kit::matte({0.55f, 0.62f, 0.75f, 1.f});
    const Material snow = kit::matte({1.f, 1.f, 1.f, 1.f});
    for (int i = 0; i < 8; ++i) {
        const float size = b.range(3.f, 5.5f);
        const glm::vec3 at = b.besideClear(3.f * size, 16.f, pieceGroundDepth);
        const float yaw = b.range(0.f, 360.f);
        b.prop(MeshId::snowyPeak, rock, at, size, yaw);
        b.prop(MeshId::snowCap, snow, at, size, yaw);
    }
    const Material trunk = kit::matte({0.45f, 0.32f, 0.28f, 1.f});
    const Material pine = kit::matte({0.2f, 0.45f, 0.4f, 1.f});
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 at = b.beside(pieceNearSide, 14.f, pieceGroundDepth);
        const float size = b.range(1.8f, 2.8f);
        b.prop(MeshId::treeTrunk, trunk, at, size);
        b.prop(MeshId::pineFoliage, pine, at, size, b.range(0.f, 360.f));
    }
}

// Desert Mirage: sand with dunes, far mesas and cacti near the track.
void desertMirage(PieceBuilder& b, const WorldType& w) {
    b.ground(kit::matte(shade(w.skyTop, 1.02f)));
    const Material sand = kit::matte(w.sceneryColor);
    const Material mesa = kit::matte({0.78f, 0.45f, 0.32f, 1.f});
    const Material cactus = kit::matte({0.38f, 0.6f, 0.35f, 1.f});
    for (int i = 0; i < 10; ++i)
        b.scattered(MeshId::dune, sand, b.beside(pieceNearSide, 26.f, pieceGroundDepth), 2.5f, 4.5f);
    for (int i = 0; i < 5; ++i)
        b.scattered(MeshId::mesa, mesa, b.beside(18.f, 36.f, pieceGroundDepth), 3.f, 5.f);
    for (int i = 0; i < 10; ++i)
        b.scattered(MeshId::cactus, cactus, b.beside(pieceNearSide, 14.f, pieceGroundDepth), 1.5f, 2.5f);
}

// Verdant Vale: rolling hills and big round trees.
void verdantVale(PieceBuilder& b, const WorldType& w) {
    b.ground(kit::matte(shade(w.sceneryColor, 1.15f)));
    const Material hill = kit::matte(w.sceneryColor);
    const Material trunk = kit::matte({0.48f, 0.33f, 0.24f, 1.f});
    const Material crowns[] = {kit::matte({0.25f, 0.55f, 0.28f, 1.f}), kit::matte({0.45f, 0.7f, 0.3f, 1.f})};
    for (int i = 0; i < 10; ++i) {
        const float size = b.range(2.5f, 5.f);
        b.prop(MeshId::hill, hill, b.besideClear(3.2f * size, 12.f, pieceGroundDepth), size);
    }
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 at = b.beside(pieceNearSide, 20.f, pieceGroundDepth);
        const float size = b.range(1.4f, 2.2f);
        b.prop(MeshId::bigTreeTrunk, trunk, at, size);
        b.prop(MeshId::bigTreeCrown, crowns[i % 2], at, size, b.range(0.f, 360.f));
    }
}

// --------------------------------------------------------------------------------------------------

const std::array<WorldType, 6>& worldTable() {
    static const std::array<WorldType, 6> worlds{{
        {.name = "Sunset Drift",
         .textKey = "shops.world.sunsetDrift",
         .price = 0,
         .skyTop = {0.98f, 0.5f, 0.45f, 1},
         .skyHorizon = {1.f, 0.78f, 0.62f, 1},
         .boxLook = {.color = {1.f, 0.95f, 0.85f, 1}, .gloss = boxGloss},
         .ringColor = {0.9f, 0.32f, 0.26f, 1}, // deep coral: lit, a paler one nears the cream boxes
         .sceneryColor = {0.45f, 0.7f, 0.4f, 1},
         .curtain = {{1.00f, 0.72f, 0.58f, 1.f}, {0.98f, 0.50f, 0.45f, 1.f}}, // peach to coral
         // Floating islands with round trees, over nothing.
         .home = {.parts = {{{MeshId::islandRock, {0.78f, 0.55f, 0.5f, 1.f}, {0, 0, 0}},
                             {MeshId::islandGrass, worldColour, {0, 0, 0}},
                             {MeshId::roundTreeCrown, {1.f, 0.62f, 0.5f, 1.f}, {0.3f, 0, 0.2f}}}},
                  .partCount = 3,
                  .floor = {false, 0.f, 0.f, 0.f}},
         .dress = sunsetDrift},
        {.name = "Deep Lagoon",
         .textKey = "shops.world.deepLagoon",
         .price = 1000,
         .skyTop = {0.1f, 0.5f, 0.55f, 1},
         .skyHorizon = {0.45f, 0.88f, 0.85f, 1},
         .boxLook = {.color = {0.97f, 0.98f, 1.f, 1}, .gloss = boxGloss},
         .ringColor = {0.05f, 0.5f, 0.52f, 1}, // dark enough to stand off the white boxes
         .sceneryColor = {1.f, 0.5f, 0.55f, 1},
         .curtain = {{0.45f, 0.90f, 0.88f, 1.f}, {0.05f, 0.50f, 0.55f, 1.f}}, // aqua to teal
         // Coral pillars in the run's three colours, and small rising bubbles.
         .home = {.parts = {{{MeshId::coralPillar, worldColour, {0, 0, 0}},
                             {MeshId::coralPillar, {1.f, 0.72f, 0.4f, 1.f}, {1.1f, -0.4f, 0.6f}, 0.7f},
                             {MeshId::bubble, {0.9f, 1.f, 1.f, 0.45f}, {-0.4f, 2.2f, 0}, 0.3f, true}}},
                  .partCount = 3,
                  .floor = {true, -10.f, 1.2f, 0.f}},
         .dress = deepLagoon},
        {.name = "Neon Night",
         .textKey = "shops.world.neonNight",
         .price = 2500,
         .skyTop = {0.02f, 0.02f, 0.06f, 1},
         .skyHorizon = {0.2f, 0.1f, 0.45f, 1},
         // Electric violet and cyan: the obstacles' hot magenta must stand out from the grid.
         .boxLook = {.color = {0.1f, 0.1f, 0.16f, 1},
                     .secondaryColor = {0.6f, 0.3f, 1.f, 1},
                     .emission = {0.14f, 0.07f, 0.3f},
                     .pattern = SurfacePattern::grid,
                     .gloss = boxGloss},
         .ringColor = {0.2f, 0.95f, 1.f, 1},
         .sceneryColor = {0.62f, 0.32f, 1.f, 1},
         .ballOutline = {0.93f, 0.92f, 1.f, 1},
         .curtain = {{0.22f, 0.12f, 0.45f, 1.f}, {0.03f, 0.02f, 0.08f, 1.f}}, // indigo to black
         // Arches over a grid.
         .home = {.parts = {{{MeshId::neonArch, worldColour, {0, 0, 0}},
                             {MeshId::neonGrid, {0.2f, 0.9f, 1.f, 1.f}, {0, 0, 0}}}},
                  .partCount = 2,
                  .floor = {true, -7.f, 0.f, 0.f, {0.03f, 0.02f, 0.08f, 1.f}}},
         .dress = neonNight,
         .glows = true},
        {.name = "Frost Peaks",
         .textKey = "shops.world.frostPeaks",
         .price = 4000,
         .skyTop = {0.62f, 0.8f, 0.98f, 1},
         .skyHorizon = {0.95f, 0.97f, 1.f, 1},
         .boxLook = {.color = {0.7f, 0.87f, 1.f, 1}, .gloss = boxGloss},
         .ringColor = {0.14f, 0.3f, 0.78f, 1}, // a deep blue: white would vanish on the pale boxes
         .sceneryColor = {0.9f, 0.94f, 1.f, 1},
         .curtain = {{0.75f, 0.88f, 1.00f, 1.f}, {0.97f, 0.98f, 1.00f, 1.f}}, // pale blue to white
         // Snowy peaks and pines.
         .home = {.parts = {{{MeshId::snowyPeak, {0.55f, 0.62f, 0.75f, 1.f}, {0, 0, 0}},
                             {MeshId::snowCap, {1.f, 1.f, 1.f, 1.f}, {0, 0, 0}},
                             {MeshId::pineFoliage, {0.3f, 0.55f, 0.5f, 1.f}, {1.2f, 0, -0.8f}}}},
                  .partCount = 3,
                  .floor = {true, -7.f, 0.f, 1.f}},
         .dress = frostPeaks},
        {.name = "Desert Mirage",
         .textKey = "shops.world.desertMirage",
         .price = 6000,
         .skyTop = {0.98f, 0.7f, 0.45f, 1},
         .skyHorizon = {0.98f, 0.88f, 0.65f, 1},
         .boxLook = {.color = {0.78f, 0.42f, 0.28f, 1}, .gloss = boxGloss},
         .ringColor = {1.f, 0.8f, 0.25f, 1},
         .sceneryColor = {0.9f, 0.65f, 0.4f, 1},
         .curtain = {{0.93f, 0.82f, 0.60f, 1.f}, {0.98f, 0.66f, 0.42f, 1.f}}, // sand to apricot
         // Dunes, mesas and cacti.
         .home = {.parts = {{{MeshId::mesa, {0.78f, 0.45f, 0.32f, 1.f}, {0, 0, 0}},
                             {MeshId::dune, worldColour, {1.f, 0, -1.f}},
                             {MeshId::cactus, {0.45f, 0.65f, 0.35f, 1.f}, {-1.2f, 0, -1.f}}}},
                  .partCount = 3,
                  .floor = {true, -7.f, 1.02f, 0.f}},
         .dress = desertMirage},
        {.name = "Verdant Vale",
         .textKey = "shops.world.verdantVale",
         .price = 9000,
         .skyTop = {0.12f, 0.45f, 0.25f, 1},
         .skyHorizon = {0.7f, 0.95f, 0.8f, 1},
         .boxLook = {.color = {0.45f, 0.6f, 0.3f, 1}, .gloss = boxGloss},
         .ringColor = {1.f, 0.98f, 0.7f, 1}, // pale cream: lit, it stays well above the green boxes
         .sceneryColor = {0.3f, 0.62f, 0.3f, 1},
         .curtain = {{0.70f, 0.95f, 0.78f, 1.f}, {0.10f, 0.45f, 0.25f, 1.f}}, // mint to deep green
         // Hills and big trees.
         .home = {.parts = {{{MeshId::hill, worldColour, {0, 0, 0}},
                             {MeshId::bigTreeTrunk, {0.5f, 0.36f, 0.25f, 1.f}, {0.4f, 0.8f, 0}},
                             {MeshId::bigTreeCrown, {0.35f, 0.7f, 0.35f, 1.f}, {0.4f, 0.8f, 0}}}},
                  .partCount = 3,
                  .floor = {true, -7.f, 0.f, 1.15f}},
         .dress = verdantVale},
    }};
    return worlds;
}

} // namespace

std::span<const WorldType> worldTypes() {
    return worldTable();
}

const WorldType& savedWorldType(int stored) {
    const auto worlds = worldTypes();
    return worlds[stored >= 0 && stored < static_cast<int>(worlds.size()) ? static_cast<size_t>(stored) : 0];
}

} // namespace game::catalogue
