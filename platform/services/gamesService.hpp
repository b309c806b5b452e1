#pragma once
// The games service: the local player's sign-in, achievement progress, leaderboard scores and the
// service's own two screens. Completion callbacks run on the main thread, after the call that
// asked for them has returned (except where an implementation documents otherwise). A callback
// may be empty when the caller does not need the answer.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GamesService {
  public:
    using Completion = std::function<void(bool success)>;

    virtual ~GamesService() = default;
    virtual bool isSignedIn() const = 0;
    virtual void authenticate(Completion done) = 0;
    // percent: 0 to 100; 100 unlocks the achievement.
    virtual void reportProgress(std::string_view achievementId, double percent, Completion done) = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) = 0;
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;

    // Runs a server proves by replaying them: the server draws each run's seed and hands it out
    // as a ticket. A service without a server has none, and ignores finished runs.
    struct RunTicket {
        std::string id;
        std::uint64_t seed = 0;
    };
    // The ticket the next run should play (not used up until that run is handed in).
    virtual std::optional<RunTicket> nextRunTicket() const { return std::nullopt; }
    // The run played from `ticket` has ended with `score`; `replay` is its replay file.
    virtual void runFinished(const RunTicket& /*ticket*/, std::int64_t /*score*/,
                             std::span<const std::uint8_t> /*replay*/) {}
    // Plays a replay file the service fetched (its screens' "watch" buttons).
    using ReplayPlayer = std::function<void(std::vector<std::uint8_t> replay)>;
    virtual void setReplayPlayer(ReplayPlayer /*player*/) {}
};

} // namespace platform
