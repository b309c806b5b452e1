#include "game/services/gamesServiceIds.hpp"

#include "platform/app/settings.hpp"

namespace game {
namespace {

constexpr std::array<std::string_view, 18> keys = {
    "achievement_novice_rank",    "achievement_learner_rank",  "achievement_silver_rank",
    "achievement_master_rank",    "achievement_gold_rank",     "achievement_diamond_rank",
    "achievement_platinum_rank",  "achievement_traveller",     "achievement_legend_rank",
    "achievement_demigod",        "achievement_infinity_king", "achievement_first_timer",
    "achievement_catching_on",    "achievement_die_hard",      "achievement_icoin_miner",
    "achievement_icoin_merchant", "achievement_treasurer",     "leaderboard_world_scores_ranking",
};

std::string setting(size_t index) {
    return Settings::active().get(keys[index]);
}

} // namespace

std::string GamesServiceIds::achievement_novice_rank() {
    return setting(0);
}
std::string GamesServiceIds::achievement_learner_rank() {
    return setting(1);
}
std::string GamesServiceIds::achievement_silver_rank() {
    return setting(2);
}
std::string GamesServiceIds::achievement_master_rank() {
    return setting(3);
}
std::string GamesServiceIds::achievement_gold_rank() {
    return setting(4);
}
std::string GamesServiceIds::achievement_diamond_rank() {
    return setting(5);
}
std::string GamesServiceIds::achievement_platinum_rank() {
    return setting(6);
}
std::string GamesServiceIds::achievement_traveller() {
    return setting(7);
}
std::string GamesServiceIds::achievement_legend_rank() {
    return setting(8);
}
std::string GamesServiceIds::achievement_demigod() {
    return setting(9);
}
std::string GamesServiceIds::achievement_infinity_king() {
    return setting(10);
}
std::string GamesServiceIds::achievement_first_timer() {
    return setting(11);
}
std::string GamesServiceIds::achievement_catching_on() {
    return setting(12);
}
std::string GamesServiceIds::achievement_die_hard() {
    return setting(13);
}
std::string GamesServiceIds::achievement_icoin_miner() {
    return setting(14);
}
std::string GamesServiceIds::achievement_icoin_merchant() {
    return setting(15);
}
std::string GamesServiceIds::achievement_treasurer() {
    return setting(16);
}
std::string GamesServiceIds::leaderboard_world_scores_ranking() {
    return setting(17);
}

std::optional<std::string_view> GamesServiceIds::rankAchievementSetting(int rankIndex) {
    // The rank achievements lead the table, rank 1 first.
    if (rankIndex < firstRankWithAchievement || rankIndex > lastRankWithAchievement) return std::nullopt;
    return keys[static_cast<size_t>(rankIndex - firstRankWithAchievement)];
}

std::optional<std::string> GamesServiceIds::rankAchievement(int rankIndex) {
    const auto key = rankAchievementSetting(rankIndex);
    if (!key) return std::nullopt;
    return Settings::active().get(*key);
}

const std::array<std::string_view, 18>& GamesServiceIds::settingKeys() {
    return keys;
}

} // namespace game
