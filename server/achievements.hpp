#pragma once
// The achievements a verified run unlocks, by the game's identifiers: its `achievement_*`
// settings, read as the game reads them (the built-in defaults, or the published game's settings
// file given to the server). The rank ones follow the game's own rank table, the game-over counts
// the number of verified runs, and the coin one the coins verified runs earned.

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// Every achievement a player holds after a verified run of `score`, with `runs` verified runs
// and `coins` earned by them in all.
std::vector<std::string> earnedAchievements(std::int64_t score, std::int64_t runs, std::int64_t coins);

// The game's settings that name the achievements the server unlocks.
std::vector<std::string> achievementSettings();

} // namespace server
