// The broad phase must report exactly the pairs a brute-force comparison would, whether the
// bounds come shuffled or (as a run adds its groups front to back) nearly in order.

#include "platform/physics/sortAndSweep.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace platform {
namespace {

std::vector<SortAndSweep::Pair> bruteForcePairs(const std::vector<Aabb>& boxes) {
    std::vector<SortAndSweep::Pair> pairs;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j])) pairs.emplace_back(i, j);
    return pairs;
}

TEST(SortAndSweep, FindsExactlyTheOverlappingPairs) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> along(0.0f, 60.0f);
    std::uniform_real_distribution<float> across(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    std::vector<Aabb> shuffled;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 centre(across(generator), across(generator), along(generator));
        const glm::vec3 half(size(generator) * 0.5f, size(generator) * 0.5f, size(generator));
        shuffled.push_back({centre - half, centre + half});
    }
    // Touching bounds count as overlapping.
    shuffled.push_back({{0, 0, 70}, {1, 1, 71}});
    shuffled.push_back({{1, 0, 71}, {2, 1, 72}});

    std::vector<Aabb> nearlyInOrder = shuffled;
    std::sort(nearlyInOrder.begin(), nearlyInOrder.end(),
              [](const Aabb& a, const Aabb& b) { return a.min.z < b.min.z; });
    for (size_t i = 0; i + 1 < nearlyInOrder.size(); i += 10)
        std::swap(nearlyInOrder[i], nearlyInOrder[i + 1]);

    SortAndSweep sweep; // one sweep for all rounds: the kept vectors must not carry anything over
    for (const std::vector<Aabb>* boxes : {&shuffled, &nearlyInOrder, &shuffled}) {
        sweep.clear();
        for (uint32_t i = 0; i < boxes->size(); ++i)
            sweep.add((*boxes)[i], i);
        std::vector<SortAndSweep::Pair> found = sweep.overlappingPairs();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, bruteForcePairs(*boxes));
    }
    const auto touching = bruteForcePairs(shuffled);
    EXPECT_NE(std::find(touching.begin(), touching.end(), SortAndSweep::Pair(300, 301)), touching.end());
}

} // namespace
} // namespace platform
