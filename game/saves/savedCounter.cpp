/*
 * Holds a count within its limits, both when it is read from the store and when a step is added.
 */
#include "game/saves/savedCounter.hpp"

#include <algorithm>

namespace game {

int saturatingAdd(int value, int step, int min, int max) {
    const long long sum = static_cast<long long>(value) + step; // 64 bits: cannot overflow
    return static_cast<int>(std::clamp<long long>(sum, min, max));
}

int SavedCounter::read(const Store& store) const {
    return std::clamp(store.getInt(key), min, max);
}

} // namespace game
