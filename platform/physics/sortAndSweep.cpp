#include "platform/physics/sortAndSweep.hpp"

#include <algorithm>

namespace platform {

void SortAndSweep::sortKeys() {
    keys_.clear();
    for (uint32_t slot = 0; slot < bounds_.size(); ++slot)
        keys_.push_back({bounds_[slot].min.z, slot});
    // Colliders come in creation order, and a run creates its groups front to back, so the keys
    // are nearly sorted already: insertion sort is then close to one pass. Should it find a
    // badly shuffled list (after the world is moved back, say) it hands over to std::sort.
    const size_t budget = keys_.size() * 8;
    size_t moves = 0;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key key = keys_[i];
        size_t j = i;
        for (; j > 0 && keys_[j - 1].minZ > key.minZ; --j)
            keys_[j] = keys_[j - 1];
        keys_[j] = key;
        moves += i - j;
        if (moves > budget) {
            // Ties by slot, as the insertion sort leaves them: two standard libraries order equal
            // keys differently, and the pairs' order must not depend on the library.
            std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
                return a.minZ != b.minZ ? a.minZ < b.minZ : a.slot < b.slot;
            });
            return;
        }
    }
}

const std::vector<SortAndSweep::Pair>& SortAndSweep::overlappingPairs() {
    sortKeys();
    pairs_.clear();
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Aabb& first = bounds_[keys_[i].slot];
        for (size_t j = i + 1; j < keys_.size() && keys_[j].minZ <= first.max.z; ++j) {
            const uint32_t slot = keys_[j].slot;
            if (!first.overlaps(bounds_[slot])) continue;
            const uint32_t a = ids_[keys_[i].slot];
            const uint32_t b = ids_[slot];
            pairs_.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    return pairs_;
}

} // namespace platform
