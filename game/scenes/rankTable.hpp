#pragma once
// The ranks a best score climbs through: one table for the home menu's rank panel and the run's
// rank alerts, so both always name the same rank for the same score. A rank's English name is its
// identity: the home menu saves it as "Last_Rank" whatever the language (so saves from before the
// translations read the same), and shows the translation of its text key.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game::ranks {

struct Rank {
    std::string_view name;    // the identity, and the English text
    std::string_view textKey; // in the language resource
    float threshold;          // the lowest score that earns it
};

inline constexpr std::array<Rank, 12> table{{
    {"Rookie", "rank.rookie", 0.f},
    {"Novice", "rank.novice", 10.f},
    {"Learner", "rank.learner", 25.f},
    {"Silver", "rank.silver", 50.f},
    {"Master", "rank.master", 100.f},
    {"Gold", "rank.gold", 175.f},
    {"Diamond", "rank.diamond", 275.f},
    {"Platinum", "rank.platinum", 400.f},
    {"Traveller", "rank.traveller", 600.f},
    {"Legend", "rank.legend", 850.f},
    {"Demigod", "rank.demigod", 1200.f},
    {"Infinity King", "rank.infinityKing", 2000.f},
}};

// The run's score stops at 9,999,999; the home menu looks for the first threshold above the best
// score, so one more threshold past the cap lets it show the top rank too.
inline constexpr float beyondScoreCap = 10000000.f;

std::vector<std::string> names();
std::vector<std::string> textKeys();
// The names in the saved language (the run, which is built in it).
std::vector<std::string> namesInSavedLanguage();
// Every rank's threshold, ascending (the run's alerts).
std::vector<float> thresholds();
// The thresholds with beyondScoreCap after the last (the home menu's rank panel).
std::vector<float> thresholdsWithCeiling();

} // namespace game::ranks
