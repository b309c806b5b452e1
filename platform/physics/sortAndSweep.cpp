#include "platform/physics/sortAndSweep.hpp"

#include <algorithm>

namespace platform {

const std::vector<SortAndSweep::Pair>& SortAndSweep::overlappingPairs() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.bounds.min.z < b.bounds.min.z; });
    pairs_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& first = entries_[i];
        for (size_t j = i + 1; j < entries_.size() && entries_[j].bounds.min.z <= first.bounds.max.z; ++j) {
            const Entry& second = entries_[j];
            if (!first.bounds.overlaps(second.bounds)) continue;
            pairs_.emplace_back(std::min(first.id, second.id), std::max(first.id, second.id));
        }
    }
    return pairs_;
}

} // namespace platform
