#pragma once
// The things the shops sell, as plain data: every ball skin and every world type with its name,
// look and price. The shops, the home showcase and the run's ball and world all index these
// tables by skin number and world type number, so one entry means the same item everywhere.
// Prices take days of play to collect: at about one iCoin for every two or three landings a keen
// player earns a few hundred a day, so the first skins come within a day, the last within weeks.

#include "platform/core/mathUtil.hpp"
#include "platform/render/material.hpp"

#include <span>
#include <string_view>

namespace game::catalogue {

struct BallSkin {
    std::string_view name;
    std::string_view textKey; // the name's key in the language resource
    int price = 0;            // iCoins; 0 for the skins owned from the first run
    platform::Material look;  // the ball's surface
};

struct WorldType {
    std::string_view name;
    std::string_view textKey;
    int price = 0;
    platform::Color skyTop{1.f};       // camera background, top of the gradient
    platform::Color skyHorizon{1.f};   // bottom of the sky; the fog takes this colour
    platform::Material boxLook;        // the track's boxes
    platform::Color ringColor{1.f};    // landing rings
    platform::Color sceneryColor{1.f}; // the background pieces' main colour
    // The ring round the ball in a run: dark on the pale worlds, pale where the world is dark.
    platform::Color ballOutline{0.06f, 0.05f, 0.1f, 1.f};
};

// 12 skins; skins 0 and 1 are owned at the first run.
std::span<const BallSkin> ballSkins();
// 6 world types; world type 0 is owned at the first run.
std::span<const WorldType> worldTypes();

} // namespace game::catalogue
