#pragma once
// A games service for tests: sign-ins and reports wait until the test answers them (oldest
// first), unless answerAtOnce() tells it to answer inside the call; every call is recorded.

#include "platform/services/gamesService.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptedGamesService : public GamesService {
  public:
    struct ProgressReport {
        std::string achievementId;
        double percent = 0;
        bool operator==(const ProgressReport&) const = default;
    };
    struct ScoreReport {
        std::int64_t score = 0;
        std::string leaderboardId;
        bool operator==(const ScoreReport&) const = default;
    };

    bool isSignedIn() const override { return signedIn_; }
    void authenticate(Completion done) override;
    void reportProgress(std::string_view achievementId, double percent, Completion done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void showAchievementsUI() override { ++achievementsShown_; }
    void showLeaderboardUI() override { ++leaderboardShown_; }

    // Script.
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    // With a value, every later request is answered with it inside the call; nullopt: wait again.
    void answerAtOnce(std::optional<bool> success) { answerAtOnce_ = success; }
    // Answers the oldest waiting sign-in (success also signs the player in); false if none waits.
    bool completeAuthentication(bool success);
    // Answers the oldest waiting report, progress or score alike; false if none waits.
    bool completeReport(bool success);
    int pendingAuthentications() const { return static_cast<int>(pendingAuthentications_.size()); }
    int pendingReports() const { return static_cast<int>(pendingReports_.size()); }

    // Records.
    int authenticateCalls() const { return authenticateCalls_; }
    const std::vector<ProgressReport>& progressReports() const { return progressReports_; }
    const std::vector<ScoreReport>& scoreReports() const { return scoreReports_; }
    int achievementsShown() const { return achievementsShown_; }
    int leaderboardShown() const { return leaderboardShown_; }

  private:
    bool signedIn_ = false;
    std::optional<bool> answerAtOnce_;
    std::deque<Completion> pendingAuthentications_;
    std::deque<Completion> pendingReports_;
    int authenticateCalls_ = 0;
    std::vector<ProgressReport> progressReports_;
    std::vector<ScoreReport> scoreReports_;
    int achievementsShown_ = 0;
    int leaderboardShown_ = 0;
};

} // namespace platform
