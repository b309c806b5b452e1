/*
 * Decides which achievements a run earns by checking one table of records against the run's score
 * and the player's totals. earnedAchievements walks the whole table and turns each record met into
 * its identifier through the active settings, while achievementSettings lists the setting names
 * unfiltered. Both read the same table, so a new record shows up in both.
 */
#include "server/achievements.hpp"

#include "game/scenes/rankTable.hpp"
#include "platform/app/settings.hpp"

#include <array>

namespace server {
namespace {

enum class Earned { byRank, byRuns, byCoins };

struct Record {
    const char* setting;
    Earned by;
    std::int64_t needs; // the rank index, the verified runs or the coins
};

// One record an achievement. The game's icoin_miner is for coins held; the server sees only
// coins earned in verified runs (never what was spent), so it counts those.
constexpr std::array<Record, 15> records = {{
    {"achievement_novice_rank", Earned::byRank, 1},
    {"achievement_learner_rank", Earned::byRank, 2},
    {"achievement_silver_rank", Earned::byRank, 3},
    {"achievement_master_rank", Earned::byRank, 4},
    {"achievement_gold_rank", Earned::byRank, 5},
    {"achievement_diamond_rank", Earned::byRank, 6},
    {"achievement_platinum_rank", Earned::byRank, 7},
    {"achievement_traveller", Earned::byRank, 8},
    {"achievement_legend_rank", Earned::byRank, 9},
    {"achievement_demigod", Earned::byRank, 10},
    {"achievement_infinity_king", Earned::byRank, 11},
    {"achievement_first_timer", Earned::byRuns, 1},
    {"achievement_catching_on", Earned::byRuns, 100},
    {"achievement_die_hard", Earned::byRuns, 500},
    {"achievement_icoin_miner", Earned::byCoins, 100},
}};

} // namespace

std::vector<std::string> earnedAchievements(std::int64_t score, std::int64_t runs, std::int64_t coins) {
    std::vector<std::string> out;
    for (const Record& r : records) {
        bool earned = false;
        switch (r.by) {
        case Earned::byRank: {
            // Here needs is an index into the game's rank table; the size check comes first so
            // that an index past the end counts as not earned instead of being read.
            const auto rank = static_cast<std::size_t>(r.needs);
            earned = rank < game::ranks::table.size() &&
                     static_cast<float>(score) >= game::ranks::table[rank].threshold;
            break;
        }
        case Earned::byRuns:
            // Totals at or above the mark count, so 120 runs earn the records for 1 and 100 but
            // not 500.
            earned = runs >= r.needs;
            break;
        case Earned::byCoins:
            earned = coins >= r.needs;
            break;
        }
        if (earned) out.push_back(platform::Settings::active().get(r.setting));
    }
    return out;
}

std::vector<std::string> achievementSettings() {
    std::vector<std::string> out;
    for (const Record& r : records)
        out.emplace_back(r.setting);
    return out;
}

} // namespace server
