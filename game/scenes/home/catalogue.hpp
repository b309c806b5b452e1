#pragma once
// The things the shops sell, as plain data: every ball skin with its name, look and price, and
// (in worlds.hpp) every world type. The shops, the home showcase and the run's ball and world all
// index these tables by skin number and world type number, so one entry means the same item
// everywhere.
// Prices take days of play to collect: at about one iCoin for every two or three landings a keen
// player earns a few hundred a day, so the first skins come within a day, the last within weeks.

#include "game/scenes/worlds.hpp"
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

// 12 skins; skins 0 and 1 are owned at the first run.
std::span<const BallSkin> ballSkins();

} // namespace game::catalogue
