#pragma once
// The ranks a best score climbs through: one table for the home menu's rank panel and the run's
// rank alerts, so both always name the same rank for the same score.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game::ranks {

struct Rank {
    std::string_view name;
    float threshold; // the lowest score that earns it
};

inline constexpr std::array<Rank, 12> table{{
    {"Rookie", 0.f},
    {"Novice", 10.f},
    {"Learner", 25.f},
    {"Silver", 50.f},
    {"Master", 100.f},
    {"Gold", 175.f},
    {"Diamond", 275.f},
    {"Platinum", 400.f},
    {"Traveller", 600.f},
    {"Legend", 850.f},
    {"Demigod", 1200.f},
    {"Infinity King", 2000.f},
}};

// The run's score stops at 9,999,999; the home menu looks for the first threshold above the best
// score, so one more threshold past the cap lets it show the top rank too.
inline constexpr float beyondScoreCap = 10000000.f;

std::vector<std::string> names();
// Every rank's threshold, ascending (the run's alerts).
std::vector<float> thresholds();
// The thresholds with beyondScoreCap after the last (the home menu's rank panel).
std::vector<float> thresholdsWithCeiling();

} // namespace game::ranks
