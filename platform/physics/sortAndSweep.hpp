#pragma once
// The broad phase. The world is a long line of box groups along z, so sorting the bounds by their
// lowest z and sweeping forward finds every overlapping pair while comparing each box only with
// its few neighbours. The vectors are kept between steps so a steady-state step allocates nothing.

#include "platform/physics/shapes.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class SortAndSweep {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;

    void clear() {
        bounds_.clear();
        ids_.clear();
    }
    // `id` is the caller's handle for the bounds (an index into its own list).
    void add(const Aabb& bounds, uint32_t id) {
        bounds_.push_back(bounds);
        ids_.push_back(id);
    }

    // Every pair of added bounds that overlap (touching counts), each pair once, with the
    // smaller id first. Valid until the next call.
    const std::vector<Pair>& overlappingPairs();

  private:
    // Sorted small keys rather than whole bounds: less to move while sorting.
    struct Key {
        float minZ;
        uint32_t slot; // into bounds_ and ids_
    };
    void sortKeys();

    std::vector<Aabb> bounds_;
    std::vector<uint32_t> ids_;
    std::vector<Key> keys_;
    std::vector<Pair> pairs_;
};

} // namespace platform
