#include "game/scenes/rankTable.hpp"

namespace game::ranks {

std::vector<std::string> names() {
    std::vector<std::string> out;
    out.reserve(table.size());
    for (const Rank& rank : table)
        out.emplace_back(rank.name);
    return out;
}

std::vector<float> thresholds() {
    std::vector<float> out;
    out.reserve(table.size() + 1);
    for (const Rank& rank : table)
        out.push_back(rank.threshold);
    return out;
}

std::vector<float> thresholdsWithCeiling() {
    std::vector<float> out = thresholds();
    out.push_back(beyondScoreCap);
    return out;
}

} // namespace game::ranks
