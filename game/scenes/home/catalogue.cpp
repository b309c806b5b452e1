/*
 * Holds the fixed data for the ball skins and world types: a display name, a text key, a price and
 * the colours and surface of each. The data sits in two tables inside functions, built on first
 * use and then only read, and the two public functions hand out read-only views of them. An entry
 * is known by its position, so the order of rows is part of the data. The run scene walks the
 * skins in order to make one ball template per skin, and takes the sky, fog, ring and outline
 * colours from one world type.
 */
#include "game/scenes/home/catalogue.hpp"

#include <array>

namespace game::catalogue {

using platform::Color;
using platform::Material;
using platform::SurfacePattern;

namespace {

// Every skin's edge catches the light a little; the metal ones a lot.
constexpr float skinRim = 0.25f;
// Among the skins only Gold uses this, paired with a gloss of 1; the other eleven take skinRim.
constexpr float metalRim = 0.6f;

// Row order matters: buildBall pushes one template per row into allBallSkins, so Candy, the fifth
// row, becomes allBallSkins[4]. Inserting or moving a row shifts the index of those after it,
// while a new row at the end leaves the existing indices alone.
const std::array<BallSkin, 12>& skinTable() {
    // The 12 must be kept in step with the rows: one row too many does not compile, but one too
    // few does, and leaves a default entry at the end that callers would list as a skin. Fields
    // left out of a row take the type's defaults, as Eight's patternScale does, and those given
    // must follow the order of their declaration.
    static const std::array<BallSkin, 12> skins{{
        {.name = "Classic",
         .textKey = "shops.skin.classic",
         .price = 0,
         .look = {.color = {0.96f, 0.96f, 0.98f, 1}, .gloss = 0.9f, .rim = skinRim}},
        {.name = "Ember",
         .textKey = "shops.skin.ember",
         .price = 0,
         .look = {.color = {1.f, 0.5f, 0.15f, 1},
                  .emission = {0.35f, 0.12f, 0.f},
                  .gloss = 0.5f,
                  .rim = skinRim}},
        {.name = "Mint",
         .textKey = "shops.skin.mint",
         .price = 250,
         .look = {.color = {0.55f, 0.93f, 0.75f, 1}, .gloss = 0.6f, .rim = skinRim}},
        {.name = "Grape",
         .textKey = "shops.skin.grape",
         .price = 500,
         .look = {.color = {0.52f, 0.3f, 0.8f, 1}, .gloss = 0.6f, .rim = skinRim}},
        {.name = "Candy",
         .textKey = "shops.skin.candy",
         .price = 750,
         .look = {.color = {0.92f, 0.15f, 0.2f, 1},
                  .secondaryColor = {1, 1, 1, 1},
                  .pattern = SurfacePattern::stripes,
                  .patternScale = 4.f,
                  .gloss = 0.7f,
                  .rim = skinRim}},
        {.name = "Checker",
         .textKey = "shops.skin.checker",
         .price = 1000,
         .look = {.color = {0.1f, 0.1f, 0.12f, 1},
                  .secondaryColor = {1, 1, 1, 1},
                  .pattern = SurfacePattern::checker,
                  .patternScale = 4.f,
                  .gloss = 0.5f,
                  .rim = skinRim}},
        {.name = "Eight",
         .textKey = "shops.skin.eight",
         .price = 1500,
         .look = {.color = {0.08f, 0.08f, 0.1f, 1},
                  .secondaryColor = {1, 1, 1, 1},
                  .pattern = SurfacePattern::disc,
                  .gloss = 0.9f,
                  .rim = skinRim}},
        {.name = "Watermelon",
         .textKey = "shops.skin.watermelon",
         .price = 2000,
         .look = {.color = {0.2f, 0.6f, 0.25f, 1},
                  .secondaryColor = {0.55f, 0.85f, 0.4f, 1},
                  .pattern = SurfacePattern::stripes,
                  .patternScale = 3.f,
                  .gloss = 0.5f,
                  .rim = skinRim}},
        {.name = "Planet",
         .textKey = "shops.skin.planet",
         .price = 3000,
         .look = {.color = {0.2f, 0.45f, 0.9f, 1},
                  .secondaryColor = {0.35f, 0.75f, 0.4f, 1},
                  .pattern = SurfacePattern::bands,
                  .patternScale = 3.f,
                  .gloss = 0.4f,
                  .rim = skinRim}},
        {.name = "Neon Pulse",
         .textKey = "shops.skin.neonPulse",
         .price = 4000,
         .look =
             {.color = {0.2f, 0.95f, 1.f, 1}, .emission = {0.1f, 0.6f, 0.7f}, .gloss = 0.3f, .rim = skinRim}},
        {.name = "Gold",
         .textKey = "shops.skin.gold",
         .price = 6000,
         .look = {.color = {1.f, 0.78f, 0.25f, 1}, .gloss = 1.f, .rim = metalRim}},
        {.name = "Galaxy",
         .textKey = "shops.skin.galaxy",
         .price = 10000,
         .look = {.color = {0.08f, 0.1f, 0.35f, 1},
                  .secondaryColor = {1.f, 0.95f, 0.8f, 1},
                  .emission = {0.03f, 0.02f, 0.1f},
                  .pattern = SurfacePattern::sparkles,
                  .patternScale = 6.f,
                  .gloss = 0.6f,
                  .rim = skinRim}},
    }};
    return skins;
}

// The track's boxes: a soft sheen, so their tops read as flat under the light.
constexpr float boxGloss = 0.3f;

// A stored world type picks its row by position, and one out of range shows row 0, so Sunset Drift
// must stay first and new worlds belong at the end. In the run scene skyHorizon is both the fog
// colour and the lower sky colour, so distant boxes fade into the sky behind them; changing it
// changes both.
const std::array<WorldType, 6>& worldTable() {
    // No row sets ballOutline, which buildBallOutline reads, so all six worlds share the default
    // of WorldType until a row names its own.
    static const std::array<WorldType, 6> worlds{{
        {.name = "Sunset Drift",
         .textKey = "shops.world.sunsetDrift",
         .price = 0,
         .skyTop = {0.98f, 0.5f, 0.45f, 1},
         .skyHorizon = {1.f, 0.78f, 0.62f, 1},
         .boxLook = {.color = {1.f, 0.95f, 0.85f, 1}, .gloss = boxGloss},
         .ringColor = {0.9f, 0.32f, 0.26f, 1}, // deep coral: lit, a paler one nears the cream boxes
         .sceneryColor = {0.45f, 0.7f, 0.4f, 1}},
        {.name = "Deep Lagoon",
         .textKey = "shops.world.deepLagoon",
         .price = 1000,
         .skyTop = {0.1f, 0.5f, 0.55f, 1},
         .skyHorizon = {0.45f, 0.88f, 0.85f, 1},
         .boxLook = {.color = {0.97f, 0.98f, 1.f, 1}, .gloss = boxGloss},
         .ringColor = {0.05f, 0.5f, 0.52f, 1}, // dark enough to stand off the white boxes
         .sceneryColor = {1.f, 0.5f, 0.55f, 1}},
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
         .sceneryColor = {0.62f, 0.32f, 1.f, 1}},
        {.name = "Frost Peaks",
         .textKey = "shops.world.frostPeaks",
         .price = 4000,
         .skyTop = {0.62f, 0.8f, 0.98f, 1},
         .skyHorizon = {0.95f, 0.97f, 1.f, 1},
         .boxLook = {.color = {0.7f, 0.87f, 1.f, 1}, .gloss = boxGloss},
         .ringColor = {0.14f, 0.3f, 0.78f, 1}, // a deep blue: white would vanish on the pale boxes
         .sceneryColor = {0.9f, 0.94f, 1.f, 1}},
        {.name = "Desert Mirage",
         .textKey = "shops.world.desertMirage",
         .price = 6000,
         .skyTop = {0.98f, 0.7f, 0.45f, 1},
         .skyHorizon = {0.98f, 0.88f, 0.65f, 1},
         .boxLook = {.color = {0.78f, 0.42f, 0.28f, 1}, .gloss = boxGloss},
         .ringColor = {1.f, 0.8f, 0.25f, 1},
         .sceneryColor = {0.9f, 0.65f, 0.4f, 1}},
        {.name = "Verdant Vale",
         .textKey = "shops.world.verdantVale",
         .price = 9000,
         .skyTop = {0.12f, 0.45f, 0.25f, 1},
         .skyHorizon = {0.7f, 0.95f, 0.8f, 1},
         .boxLook = {.color = {0.45f, 0.6f, 0.3f, 1}, .gloss = boxGloss},
         .ringColor = {1.f, 0.98f, 0.7f, 1}, // pale cream: lit, it stays well above the green boxes
         .sceneryColor = {0.3f, 0.62f, 0.3f, 1}},
    }};
    return worlds;
}

} // namespace

// The span points into the static table and copies nothing, so it, and references to its entries,
// stay valid until the program's statics are destroyed at exit.
std::span<const BallSkin> ballSkins() {
    return skinTable();
}

// The table is built inside the first call, so code in another source file can ask for it even
// during static initialisation, without depending on the order in which files are set up.
std::span<const WorldType> worldTypes() {
    return worldTable();
}

} // namespace game::catalogue
