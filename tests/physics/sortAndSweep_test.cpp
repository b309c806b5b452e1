// The broad phase must report exactly the pairs a brute-force comparison would.

#include "platform/physics/sortAndSweep.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace platform {
namespace {

TEST(SortAndSweep, FindsExactlyTheOverlappingPairs) {
    // The seed is fixed, but the order in which constructor arguments are evaluated is not, so
    // compilers may build different boxes. The expected pairs come from the same boxes, so the
    // test holds either way.
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> along(0.0f, 60.0f);
    std::uniform_real_distribution<float> across(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.1f, 3.0f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 centre(across(generator), across(generator), along(generator));
        const glm::vec3 half(size(generator) * 0.5f, size(generator) * 0.5f, size(generator));
        boxes.push_back({centre - half, centre + half});
    }
    // Touching bounds count as overlapping.
    boxes.push_back({{0, 0, 70}, {1, 1, 71}});
    // These two have indices 300 and 301. Random boxes end by z = 63, so this pair can only meet
    // each other.
    boxes.push_back({{1, 0, 71}, {2, 1, 72}});

    std::vector<SortAndSweep::Pair> expected;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].overlaps(boxes[j])) expected.emplace_back(i, j);

    SortAndSweep sweep;
    for (int round = 0; round < 2; ++round) { // the kept vectors must not carry anything over
        sweep.clear();
        for (uint32_t i = 0; i < boxes.size(); ++i)
            sweep.add(boxes[i], i);
        // Report order does not matter, but after sorting, a duplicate or a pair with its larger
        // index first still fails.
        std::vector<SortAndSweep::Pair> found = sweep.overlappingPairs();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    }
    // If the touching pair were absent from both lists they would still agree, so it is checked by
    // itself.
    EXPECT_NE(std::find(expected.begin(), expected.end(), SortAndSweep::Pair(300, 301)), expected.end());
}

} // namespace
} // namespace platform
