// The games service's identifiers come from settings, and the rank table maps onto them.

#include "game/services/gamesServiceIds.hpp"
#include "platform/app/settings.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using game::GamesServiceIds;

namespace {

// Walks the keys that GamesServiceIds says it uses and looks each one up in the list of known
// settings, so a key added on one side only is caught here.
TEST(GamesServiceIds, EveryIdentifierIsAKnownSettingWithADefault) {
    const auto& known = platform::Settings::known();
    for (std::string_view key : GamesServiceIds::settingKeys()) {
        auto it = std::find_if(known.begin(), known.end(), [&](const auto& info) { return info.key == key; });
        // This has to be an ASSERT, because the next check dereferences the iterator, which must
        // not be end().
        ASSERT_NE(it, known.end()) << key << " is not a setting";
        EXPECT_FALSE(it->defaultValue.empty()) << key;
    }
}

TEST(GamesServiceIds, IdentifiersFollowTheActiveSettings) {
    using Getter = std::string (*)();
    // Pairs each getter with the setting key it must read. A new getter needs its own row here to
    // be covered.
    const std::pair<Getter, const char*> table[] = {
        {&GamesServiceIds::achievement_novice_rank, "achievement_novice_rank"},
        {&GamesServiceIds::achievement_learner_rank, "achievement_learner_rank"},
        {&GamesServiceIds::achievement_silver_rank, "achievement_silver_rank"},
        {&GamesServiceIds::achievement_master_rank, "achievement_master_rank"},
        {&GamesServiceIds::achievement_gold_rank, "achievement_gold_rank"},
        {&GamesServiceIds::achievement_diamond_rank, "achievement_diamond_rank"},
        {&GamesServiceIds::achievement_platinum_rank, "achievement_platinum_rank"},
        {&GamesServiceIds::achievement_traveller, "achievement_traveller"},
        {&GamesServiceIds::achievement_legend_rank, "achievement_legend_rank"},
        {&GamesServiceIds::achievement_demigod, "achievement_demigod"},
        {&GamesServiceIds::achievement_infinity_king, "achievement_infinity_king"},
        {&GamesServiceIds::achievement_first_timer, "achievement_first_timer"},
        {&GamesServiceIds::achievement_catching_on, "achievement_catching_on"},
        {&GamesServiceIds::achievement_die_hard, "achievement_die_hard"},
        {&GamesServiceIds::achievement_icoin_miner, "achievement_icoin_miner"},
        {&GamesServiceIds::achievement_icoin_merchant, "achievement_icoin_merchant"},
        {&GamesServiceIds::achievement_treasurer, "achievement_treasurer"},
        {&GamesServiceIds::leaderboard_world_scores_ranking, "leaderboard_world_scores_ranking"},
    };
    platform::Settings settings;
    // Each value is made from its own key, so a getter that reads a neighbour's setting returns
    // the wrong text instead of passing by chance.
    for (const auto& [getter, key] : table)
        settings.set(key, std::string("issued-") + key);
    platform::Settings::setActive(settings);
    // The getters are called only after setActive, which shows that they read the active settings
    // at the time of the call.
    for (const auto& [getter, key] : table)
        EXPECT_EQ(getter(), std::string("issued-") + key);
    // The active settings are shared by the whole process, so the defaults go back for the tests
    // that follow.
    platform::Settings::setActive(platform::Settings());
}

// Ranks 1 and 11 are the ends of the range, and 0 and 12 lie just outside it, where no achievement
// is given. The expected identifiers come from the getters, so the table holds whatever values the
// settings carry.
TEST(GamesServiceIds, OnlyRanksOneToElevenHaveAnAchievement) {
    const std::pair<int, std::optional<std::string>> table[] = {
        {-1, std::nullopt},
        {0, std::nullopt},
        {1, GamesServiceIds::achievement_novice_rank()},
        {2, GamesServiceIds::achievement_learner_rank()},
        {8, GamesServiceIds::achievement_traveller()},
        {10, GamesServiceIds::achievement_demigod()},
        {11, GamesServiceIds::achievement_infinity_king()},
        {12, std::nullopt},
    };
    for (const auto& [rank, expected] : table)
        EXPECT_EQ(GamesServiceIds::rankAchievement(rank), expected) << "rank " << rank;
}

} // namespace
