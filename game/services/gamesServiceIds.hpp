#pragma once
// The games service's identifiers of this game's achievements and its leaderboard. The service
// issues them for a published game, so they are settings (`achievement_*`, `leaderboard_*`), read
// each time they are asked for: a settings file changes them without a new build.

#include "game/prelude.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GamesServiceIds {
  public:
    // Rank achievements, by the rank index that earns them (1 to 11).
    static std::string achievement_novice_rank();
    static std::string achievement_learner_rank();
    static std::string achievement_silver_rank();
    static std::string achievement_master_rank();
    static std::string achievement_gold_rank();
    static std::string achievement_diamond_rank();
    static std::string achievement_platinum_rank();
    static std::string achievement_traveller();
    static std::string achievement_legend_rank();
    static std::string achievement_demigod();
    static std::string achievement_infinity_king();
    // Game-over counts: the first, 100 and 500.
    static std::string achievement_first_timer();
    static std::string achievement_catching_on();
    static std::string achievement_die_hard();
    // iCoins held.
    static std::string achievement_icoin_miner();
    static std::string achievement_icoin_merchant();
    static std::string achievement_treasurer();
    // The best scores.
    static std::string leaderboard_world_scores_ranking();

    static constexpr int firstRankWithAchievement = 1;
    static constexpr int lastRankWithAchievement = 11;
    // The achievement a rank index earns; none below rank 1 or above rank 11.
    static std::optional<std::string> rankAchievement(int rankIndex);
    // The setting that holds it.
    static std::optional<std::string_view> rankAchievementSetting(int rankIndex);

    // The setting behind every identifier, in the order above.
    static const std::array<std::string_view, 18>& settingKeys();
};

} // namespace game
