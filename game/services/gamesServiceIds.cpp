/*
 * Finds the setting behind each achievement and the leaderboard by its position in one table, then
 * reads its value from the active settings. The named getters use fixed positions and the rank
 * lookups work theirs out from the rank index, so both depend on the order of the table.
 */
#include "game/services/gamesServiceIds.hpp"

#include "platform/app/settings.hpp"

namespace game {
namespace {

// Positions 0 to 10 belong to ranks 1 to 11, 11 to 16 to the other achievements and 17 to the
// leaderboard. An entry inserted or moved without changing the getters below makes them return
// another entry's identifier, with no compile error.
constexpr std::array<std::string_view, 18> keys = {
    "achievement_novice_rank",    "achievement_learner_rank",  "achievement_silver_rank",
    "achievement_master_rank",    "achievement_gold_rank",     "achievement_diamond_rank",
    "achievement_platinum_rank",  "achievement_traveller",     "achievement_legend_rank",
    "achievement_demigod",        "achievement_infinity_king", "achievement_first_timer",
    "achievement_catching_on",    "achievement_die_hard",      "achievement_icoin_miner",
    "achievement_icoin_merchant", "achievement_treasurer",     "leaderboard_world_scores_ranking",
};

// The index is not checked, so it must stay below 18.
std::string setting(size_t index) {
    return Settings::active().get(keys[index]);
}

} // namespace

std::string GamesServiceIds::achievementNoviceRank() {
    return setting(0);
}
std::string GamesServiceIds::achievementLearnerRank() {
    return setting(1);
}
std::string GamesServiceIds::achievementSilverRank() {
    return setting(2);
}
std::string GamesServiceIds::achievementMasterRank() {
    return setting(3);
}
std::string GamesServiceIds::achievementGoldRank() {
    return setting(4);
}
std::string GamesServiceIds::achievementDiamondRank() {
    return setting(5);
}
std::string GamesServiceIds::achievementPlatinumRank() {
    return setting(6);
}
std::string GamesServiceIds::achievementTraveller() {
    return setting(7);
}
std::string GamesServiceIds::achievementLegendRank() {
    return setting(8);
}
std::string GamesServiceIds::achievementDemigod() {
    return setting(9);
}
std::string GamesServiceIds::achievementInfinityKing() {
    return setting(10);
}
std::string GamesServiceIds::achievementFirstTimer() {
    return setting(11);
}
std::string GamesServiceIds::achievementCatchingOn() {
    return setting(12);
}
std::string GamesServiceIds::achievementDieHard() {
    return setting(13);
}
std::string GamesServiceIds::achievementICoinMiner() {
    return setting(14);
}
std::string GamesServiceIds::achievementICoinMerchant() {
    return setting(15);
}
std::string GamesServiceIds::achievementTreasurer() {
    return setting(16);
}
std::string GamesServiceIds::leaderboardWorldScoresRanking() {
    return setting(17);
}

// Rank 1 gives position 0 and rank 11 gives position 10, while 0 and 12 give nothing.
std::optional<std::string_view> GamesServiceIds::rankAchievementSetting(int rankIndex) {
    // The rank achievements lead the table, rank 1 first.
    if (rankIndex < firstRankWithAchievement || rankIndex > lastRankWithAchievement) return std::nullopt;
    // Rank 3 gives position 2, "achievement_silver_rank". The range check above keeps the
    // difference from going negative, which the cast would turn into a huge index.
    return keys[static_cast<size_t>(rankIndex - firstRankWithAchievement)];
}

// An empty optional means that the rank has no achievement; it does not tell whether the setting
// has a value.
std::optional<std::string> GamesServiceIds::rankAchievement(int rankIndex) {
    const auto key = rankAchievementSetting(rankIndex);
    if (!key) return std::nullopt;
    return Settings::active().get(*key);
}

// The table has static lifetime, so callers may hold on to the reference.
const std::array<std::string_view, 18>& GamesServiceIds::settingKeys() {
    return keys;
}

} // namespace game
