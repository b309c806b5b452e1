#pragma once
// A whole-number count kept in the saved state (the game overs, the places in the advert cycles,
// the iCoin balance): the range its value may take, and the one way it is read and stepped. A
// value read back out of its range (a damaged or hand-edited save) is clamped into it, and a step
// stops at the range's ends, so no count wraps round to a negative number and is saved so.

#include "game/prelude.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

#include <climits>
#include <string_view>

namespace game {

// value + step without overflow, held within [min, max].
int saturatingAdd(int value, int step, int min = INT_MIN, int max = INT_MAX);

struct SavedCounter {
    std::string_view key;
    int min = 0;
    int max = INT_MAX;

    // The stored value, clamped into [min, max] (with a line in the log when it was outside).
    int read(const Store& store) const;
    // value + step, held within [min, max].
    int add(int value, int step) const { return saturatingAdd(value, step, min, max); }
};

namespace counters {

inline constexpr SavedCounter numberOfGameOver{keys::numberOfGameOver};
// The place in the three-run advert cycle (0 when the key is absent). The top is a multiple of
// three, so a count held there still plays the advert and starts the cycle over.
inline constexpr SavedCounter playCount{keys::playCount, 0, INT_MAX - INT_MAX % 3};
// -1 while the rewarded placement serves as the compulsory advert; past 2 only interstitials.
inline constexpr SavedCounter interstitialAdvertsPlayed{keys::interstitialAdvertsPlayed, -1};
// The balance, up to the bank's limit.
constexpr SavedCounter iCoins(int bankLimit) {
    return {keys::iCoinsAvailable, 0, bankLimit};
}

} // namespace counters
} // namespace game
