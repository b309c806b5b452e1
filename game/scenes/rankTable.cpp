/*
 * Copies one column of the rank table into a fresh vector per call, in table order, so the same
 * index means the same rank in every list.
 */
#include "game/scenes/rankTable.hpp"

#include "game/language/savedLanguageText.hpp"

namespace game::ranks {

std::vector<std::string> names() {
    std::vector<std::string> out;
    out.reserve(table.size());
    for (const Rank& rank : table)
        out.emplace_back(rank.name);
    return out;
}

std::vector<std::string> textKeys() {
    std::vector<std::string> out;
    out.reserve(table.size());
    for (const Rank& rank : table)
        out.emplace_back(rank.textKey);
    return out;
}

std::vector<std::string> namesInSavedLanguage() {
    std::vector<std::string> out;
    out.reserve(table.size());
    for (const Rank& rank : table)
        out.push_back(savedLanguageText(rank.textKey, rank.name));
    return out;
}

std::vector<float> thresholds() {
    std::vector<float> out;
    // Room for the 12 thresholds plus the one thresholdsWithCeiling() appends.
    out.reserve(table.size() + 1);
    for (const Rank& rank : table)
        out.push_back(rank.threshold);
    return out;
}

// Gives 13 values for 12 ranks: the last, at index 12, has no name to match.
std::vector<float> thresholdsWithCeiling() {
    std::vector<float> out = thresholds();
    out.push_back(beyondScoreCap);
    return out;
}

} // namespace game::ranks
