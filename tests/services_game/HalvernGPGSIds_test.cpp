// The games service's identifiers come from settings, and the rank table maps onto them.

#include "game/services/HalvernGPGSIds.hpp"
#include "platform/app/settings.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using game::HalvernGPGSIds;

namespace {

TEST(HalvernGPGSIds, EveryIdentifierIsAKnownSettingWithADefault) {
    const auto& known = platform::Settings::known();
    for (std::string_view key : HalvernGPGSIds::settingKeys()) {
        auto it = std::find_if(known.begin(), known.end(), [&](const auto& info) { return info.key == key; });
        ASSERT_NE(it, known.end()) << key << " is not a setting";
        EXPECT_FALSE(it->defaultValue.empty()) << key;
    }
}

TEST(HalvernGPGSIds, IdentifiersFollowTheActiveSettings) {
    using Getter = std::string (*)();
    const std::pair<Getter, const char*> table[] = {
        {&HalvernGPGSIds::achievement_novice_rank, "achievement_novice_rank"},
        {&HalvernGPGSIds::achievement_learner_rank, "achievement_learner_rank"},
        {&HalvernGPGSIds::achievement_silver_rank, "achievement_silver_rank"},
        {&HalvernGPGSIds::achievement_master_rank, "achievement_master_rank"},
        {&HalvernGPGSIds::achievement_gold_rank, "achievement_gold_rank"},
        {&HalvernGPGSIds::achievement_diamond_rank, "achievement_diamond_rank"},
        {&HalvernGPGSIds::achievement_platinum_rank, "achievement_platinum_rank"},
        {&HalvernGPGSIds::achievement_traveller, "achievement_traveller"},
        {&HalvernGPGSIds::achievement_legend_rank, "achievement_legend_rank"},
        {&HalvernGPGSIds::achievement_demigod, "achievement_demigod"},
        {&HalvernGPGSIds::achievement_infinity_king, "achievement_infinity_king"},
        {&HalvernGPGSIds::achievement_first_timer, "achievement_first_timer"},
        {&HalvernGPGSIds::achievement_catching_on, "achievement_catching_on"},
        {&HalvernGPGSIds::achievement_die_hard, "achievement_die_hard"},
        {&HalvernGPGSIds::achievement_icoin_miner, "achievement_icoin_miner"},
        {&HalvernGPGSIds::achievement_icoin_merchant, "achievement_icoin_merchant"},
        {&HalvernGPGSIds::achievement_treasurer, "achievement_treasurer"},
        {&HalvernGPGSIds::leaderboard_world_scores_ranking, "leaderboard_world_scores_ranking"},
    };
    platform::Settings settings;
    for (const auto& [getter, key] : table)
        settings.set(key, std::string("issued-") + key);
    platform::Settings::setActive(settings);
    for (const auto& [getter, key] : table)
        EXPECT_EQ(getter(), std::string("issued-") + key);
    platform::Settings::setActive(platform::Settings());
}

TEST(HalvernGPGSIds, OnlyRanksOneToElevenHaveAnAchievement) {
    const std::pair<int, std::optional<std::string>> table[] = {
        {-1, std::nullopt},
        {0, std::nullopt},
        {1, HalvernGPGSIds::achievement_novice_rank()},
        {2, HalvernGPGSIds::achievement_learner_rank()},
        {8, HalvernGPGSIds::achievement_traveller()},
        {10, HalvernGPGSIds::achievement_demigod()},
        {11, HalvernGPGSIds::achievement_infinity_king()},
        {12, std::nullopt},
    };
    for (const auto& [rank, expected] : table)
        EXPECT_EQ(HalvernGPGSIds::rankAchievement(rank), expected) << "rank " << rank;
}

} // namespace
