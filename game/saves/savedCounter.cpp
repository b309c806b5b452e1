/*
 * Steps and reads saved whole numbers, bringing a result outside its range to the nearest end.
 */
#include "game/saves/savedCounter.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <string>

namespace game {

int saturatingAdd(int value, int step, int min, int max) {
    const long long sum = static_cast<long long>(value) + step; // 64 bits: cannot overflow
    // Clamped before narrowing: INT_MAX + 1 gives max, not a negative. Needs min <= max.
    return static_cast<int>(std::clamp<long long>(sum, min, max));
}

int SavedCounter::read(const Store& store) const {
    const int stored = store.getInt(key);
    const int value = std::clamp(stored, min, max);
    // The store is not corrected, so each read warns until the key is rewritten.
    if (value != stored)
        Log::warning("saved state: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                     ", outside " + std::to_string(min) + " to " + std::to_string(max) + "; read as " +
                     std::to_string(value));
    return value;
}

} // namespace game
