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
    static std::string achievementNoviceRank();
    static std::string achievementLearnerRank();
    static std::string achievementSilverRank();
    static std::string achievementMasterRank();
    static std::string achievementGoldRank();
    static std::string achievementDiamondRank();
    static std::string achievementPlatinumRank();
    static std::string achievementTraveller();
    static std::string achievementLegendRank();
    static std::string achievementDemigod();
    static std::string achievementInfinityKing();
    // Game-over counts: the first, 100 and 500.
    static std::string achievementFirstTimer();
    static std::string achievementCatchingOn();
    static std::string achievementDieHard();
    // iCoins held.
    static std::string achievementICoinMiner();
    static std::string achievementICoinMerchant();
    static std::string achievementTreasurer();
    // The best scores.
    static std::string leaderboardWorldScoresRanking();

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
