// The games service's identifiers come from settings, and the rank table maps onto them.

#include "game/services/gamesServiceIds.hpp"

#include "platform/app/settings.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using game::GamesServiceIds;

namespace {

TEST(GamesServiceIds, EveryIdentifierIsAKnownSettingWithADefault) {
    const auto& known = platform::Settings::known();
    for (std::string_view key : GamesServiceIds::settingKeys()) {
        auto it = std::find_if(known.begin(), known.end(), [&](const auto& info) { return info.key == key; });
        // An assertion rather than an expectation: a key that is not found leaves the end
        // iterator, which the next line must not dereference.
        ASSERT_NE(it, known.end()) << key << " is not a setting";
        EXPECT_FALSE(it->defaultValue.empty()) << key;
    }
}

TEST(GamesServiceIds, IdentifiersFollowTheActiveSettings) {
    using Getter = std::string (*)();
    // Each getter is paired with the literal key it has to read. The keys are spelled out here and
    // not taken from settingKeys(), so a getter that reads its neighbour's key is caught.
    const std::pair<Getter, const char*> table[] = {
        {&GamesServiceIds::achievementNoviceRank, "achievement_novice_rank"},
        {&GamesServiceIds::achievementLearnerRank, "achievement_learner_rank"},
        {&GamesServiceIds::achievementSilverRank, "achievement_silver_rank"},
        {&GamesServiceIds::achievementMasterRank, "achievement_master_rank"},
        {&GamesServiceIds::achievementGoldRank, "achievement_gold_rank"},
        {&GamesServiceIds::achievementDiamondRank, "achievement_diamond_rank"},
        {&GamesServiceIds::achievementPlatinumRank, "achievement_platinum_rank"},
        {&GamesServiceIds::achievementTraveller, "achievement_traveller"},
        {&GamesServiceIds::achievementLegendRank, "achievement_legend_rank"},
        {&GamesServiceIds::achievementDemigod, "achievement_demigod"},
        {&GamesServiceIds::achievementInfinityKing, "achievement_infinity_king"},
        {&GamesServiceIds::achievementFirstTimer, "achievement_first_timer"},
        {&GamesServiceIds::achievementCatchingOn, "achievement_catching_on"},
        {&GamesServiceIds::achievementDieHard, "achievement_die_hard"},
        {&GamesServiceIds::achievementICoinMiner, "achievement_icoin_miner"},
        {&GamesServiceIds::achievementICoinMerchant, "achievement_icoin_merchant"},
        {&GamesServiceIds::achievementTreasurer, "achievement_treasurer"},
        {&GamesServiceIds::leaderboardWorldScoresRanking, "leaderboard_world_scores_ranking"},
    };
    platform::Settings settings;
    // Every value contains its own key, so no two identifiers are equal and a swapped pair of
    // getters cannot pass unnoticed.
    for (const auto& [getter, key] : table)
        settings.set(key, std::string("issued-") + key);
    // The getters take no arguments and read whichever settings are active when called, so the
    // filled settings must be made active before the second loop.
    platform::Settings::setActive(settings);
    for (const auto& [getter, key] : table)
        EXPECT_EQ(getter(), std::string("issued-") + key);
    // The active settings are shared by the whole process; putting default ones back keeps the
    // "issued-" values out of the tests that run later.
    platform::Settings::setActive(platform::Settings());
}

TEST(GamesServiceIds, OnlyRanksOneToElevenHaveAnAchievement) {
    // Both edges are tried from each side: 0 and 12 give nothing, 1 and 11 give an achievement.
    // The expected identifiers come from the getters, so the table holds whatever values the
    // settings carry. A rank outside the range gives an empty optional, not an empty string.
    const std::pair<int, std::optional<std::string>> table[] = {
        {-1, std::nullopt},
        {0, std::nullopt},
        {1, GamesServiceIds::achievementNoviceRank()},
        {2, GamesServiceIds::achievementLearnerRank()},
        {8, GamesServiceIds::achievementTraveller()},
        {10, GamesServiceIds::achievementDemigod()},
        {11, GamesServiceIds::achievementInfinityKing()},
        {12, std::nullopt},
    };
    for (const auto& [rank, expected] : table)
        EXPECT_EQ(GamesServiceIds::rankAchievement(rank), expected) << "rank " << rank;
}

} // namespace
