#include "game/scenes/home/catalogue.hpp"

#include <array>

namespace game::catalogue {

using platform::Color;
using platform::Material;
using platform::SurfacePattern;

namespace {

Material surface(Color color, float gloss, SurfacePattern pattern = SurfacePattern::none,
                 Color secondary = Color(1.f), float patternScale = 1.f) {
    Material m;
    m.color = color;
    m.secondaryColor = secondary;
    m.pattern = pattern;
    m.patternScale = patternScale;
    m.gloss = gloss;
    m.rim = 0.25f;
    return m;
}

Material glowing(Material m, glm::vec3 emission) {
    m.emission = emission;
    return m;
}

Material metallic(Material m) {
    m.gloss = 1.f;
    m.rim = 0.6f;
    return m;
}

const std::array<BallSkin, 12>& skinTable() {
    static const std::array<BallSkin, 12> skins{{
        {"Classic",
         "shops.skin.classic",
         0,
         surface({0.96f, 0.96f, 0.98f, 1}, 0.9f),
         {1, 1, 1, 1},
         {0.8f, 0.82f, 0.88f, 1}},
        {"Ember",
         "shops.skin.ember",
         0,
         glowing(surface({1.f, 0.5f, 0.15f, 1}, 0.5f), {0.35f, 0.12f, 0.f}),
         {1.f, 0.62f, 0.25f, 1},
         {0.95f, 0.3f, 0.08f, 1}},
        {"Mint",
         "shops.skin.mint",
         250,
         surface({0.55f, 0.93f, 0.75f, 1}, 0.6f),
         {0.7f, 1.f, 0.85f, 1},
         {0.4f, 0.82f, 0.62f, 1}},
        {"Grape",
         "shops.skin.grape",
         500,
         surface({0.52f, 0.3f, 0.8f, 1}, 0.6f),
         {0.7f, 0.5f, 0.95f, 1},
         {0.42f, 0.2f, 0.7f, 1}},
        {"Candy",
         "shops.skin.candy",
         750,
         surface({0.92f, 0.15f, 0.2f, 1}, 0.7f, SurfacePattern::stripes, {1, 1, 1, 1}, 4.f),
         {1, 1, 1, 1},
         {0.92f, 0.15f, 0.2f, 1}},
        {"Checker",
         "shops.skin.checker",
         1000,
         surface({0.1f, 0.1f, 0.12f, 1}, 0.5f, SurfacePattern::checker, {1, 1, 1, 1}, 4.f),
         {0.9f, 0.9f, 0.9f, 1},
         {0.1f, 0.1f, 0.12f, 1}},
        {"Eight",
         "shops.skin.eight",
         1500,
         surface({0.08f, 0.08f, 0.1f, 1}, 0.9f, SurfacePattern::disc, {1, 1, 1, 1}),
         {0.35f, 0.35f, 0.4f, 1},
         {0.06f, 0.06f, 0.08f, 1}},
        {"Watermelon",
         "shops.skin.watermelon",
         2000,
         surface({0.2f, 0.6f, 0.25f, 1}, 0.5f, SurfacePattern::stripes, {0.55f, 0.85f, 0.4f, 1}, 3.f),
         {0.55f, 0.85f, 0.4f, 1},
         {0.15f, 0.5f, 0.2f, 1}},
        {"Planet",
         "shops.skin.planet",
         3000,
         surface({0.2f, 0.45f, 0.9f, 1}, 0.4f, SurfacePattern::bands, {0.35f, 0.75f, 0.4f, 1}, 3.f),
         {0.45f, 0.8f, 0.5f, 1},
         {0.2f, 0.45f, 0.9f, 1}},
        {"Neon Pulse",
         "shops.skin.neonPulse",
         4000,
         glowing(surface({0.2f, 0.95f, 1.f, 1}, 0.3f), {0.1f, 0.6f, 0.7f}),
         {0.7f, 1.f, 1.f, 1},
         {0.1f, 0.85f, 1.f, 1}},
        {"Gold",
         "shops.skin.gold",
         6000,
         metallic(surface({1.f, 0.78f, 0.25f, 1}, 1.f)),
         {1.f, 0.93f, 0.55f, 1},
         {0.85f, 0.6f, 0.1f, 1}},
        {"Galaxy",
         "shops.skin.galaxy",
         10000,
         glowing(surface({0.08f, 0.1f, 0.35f, 1}, 0.6f, SurfacePattern::sparkles, {1.f, 0.95f, 0.8f, 1}, 6.f),
                 {0.03f, 0.02f, 0.1f}),
         {0.45f, 0.35f, 0.9f, 1},
         {0.06f, 0.08f, 0.3f, 1}},
    }};
    return skins;
}

Material box(Color color, Color edge = Color(1.f), glm::vec3 emission = glm::vec3(0.f)) {
    Material m;
    m.color = color;
    m.secondaryColor = edge;
    m.emission = emission;
    m.gloss = 0.3f;
    return m;
}

const std::array<WorldType, 6>& worldTable() {
    static const std::array<WorldType, 6> worlds{{
        {"Sunset Drift",
         "shops.world.sunsetDrift",
         0,
         {0.98f, 0.5f, 0.45f, 1},
         {1.f, 0.78f, 0.62f, 1},
         box({1.f, 0.95f, 0.85f, 1}),
         {1.f, 0.5f, 0.42f, 1},
         {0.45f, 0.7f, 0.4f, 1}},
        {"Deep Lagoon",
         "shops.world.deepLagoon",
         1000,
         {0.1f, 0.5f, 0.55f, 1},
         {0.45f, 0.88f, 0.85f, 1},
         box({0.97f, 0.98f, 1.f, 1}),
         {0.25f, 0.88f, 0.82f, 1},
         {1.f, 0.5f, 0.55f, 1}},
        {"Neon Night",
         "shops.world.neonNight",
         2500,
         {0.02f, 0.02f, 0.06f, 1},
         {0.2f, 0.1f, 0.45f, 1},
         [] {
             Material m = box({0.1f, 0.1f, 0.16f, 1}, {1.f, 0.2f, 0.85f, 1}, {0.25f, 0.05f, 0.25f});
             m.pattern = SurfacePattern::grid;
             return m;
         }(),
         {0.2f, 0.95f, 1.f, 1},
         {1.f, 0.25f, 0.85f, 1}},
        {"Frost Peaks",
         "shops.world.frostPeaks",
         4000,
         {0.62f, 0.8f, 0.98f, 1},
         {0.95f, 0.97f, 1.f, 1},
         box({0.7f, 0.87f, 1.f, 1}),
         {1.f, 1.f, 1.f, 1},
         {0.9f, 0.94f, 1.f, 1}},
        {"Desert Mirage",
         "shops.world.desertMirage",
         6000,
         {0.98f, 0.7f, 0.45f, 1},
         {0.98f, 0.88f, 0.65f, 1},
         box({0.78f, 0.42f, 0.28f, 1}),
         {1.f, 0.8f, 0.25f, 1},
         {0.9f, 0.65f, 0.4f, 1}},
        {"Verdant Vale",
         "shops.world.verdantVale",
         9000,
         {0.12f, 0.45f, 0.25f, 1},
         {0.7f, 0.95f, 0.8f, 1},
         box({0.45f, 0.6f, 0.3f, 1}),
         {1.f, 0.92f, 0.3f, 1},
         {0.3f, 0.62f, 0.3f, 1}},
    }};
    return worlds;
}

} // namespace

std::span<const BallSkin> ballSkins() {
    return skinTable();
}

std::span<const WorldType> worldTypes() {
    return worldTable();
}

} // namespace game::catalogue
