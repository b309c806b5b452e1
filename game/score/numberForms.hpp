#pragma once
// The two ways the game writes its counts, shared by the run's score counter, the wallet and the
// shops so a number reads the same on every screen.

#include <string>

namespace game {

// Whole number with thousands grouped by "," (12345 → "12,345").
std::string thousandsForm(long long amount);
// An iCoin total in the room of a small label: below 1000 as it is, otherwise thousands with one
// decimal, rounded down so a player never reads more coins than they hold (1999 → "1.9K").
std::string shortThousandsForm(int amount);

} // namespace game
