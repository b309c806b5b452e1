#pragma once
// The games service: the local player's sign-in, achievement progress, leaderboard scores and the
// service's own two screens. Completion callbacks run on the main thread, after the call that
// asked for them has returned (except where an implementation documents otherwise). A callback
// may be empty when the caller does not need the answer.

#include <cstdint>
#include <functional>
#include <string_view>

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
};

} // namespace platform
