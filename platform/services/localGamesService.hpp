#pragma once
// The local games service: a profile on this device. Sign-in succeeds after a short real-time
// pause (or always fails, for testing, with `games_service_fail_signin`) and lasts for the
// process. Achievement progress and best scores live in the saved state under keys of their own
// ("gs.achievement.<id>": hundredths of a percent; "gs.best.<board>": the score as decimal text),
// and only ever go up. Reports made while signed out fail. The service draws its own
// achievements and leaderboard screens above the game.
//
// Every completion runs from the service's per-frame update on the main thread, after the call
// that asked for it has returned.

#include "platform/app/settings.hpp"
#include "platform/core/ref.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/localServiceRoot.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct LocalGamesServiceConfig {
    std::vector<std::string> achievementIds; // listed on the achievements screen, in this order
    std::vector<std::string> leaderboardIds; // listed on the leaderboard screen
    bool failSignIn = false;
    float signInDelay = 0.8f; // real seconds
};

class LocalGamesService : public GamesService {
  public:
    using Config = LocalGamesServiceConfig;
    using Titles = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view achievementKeyPrefix = "gs.achievement.";
    static constexpr std::string_view bestScoreKeyPrefix = "gs.best.";

    // The identifiers are the values of the `achievement_*` and `leaderboard_*` settings.
    explicit LocalGamesService(const Settings& settings) : LocalGamesService(configFrom(settings)) {}
    explicit LocalGamesService(Config config);
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    static Config configFrom(const Settings& settings) {
        Config config;
        for (const SettingInfo& info : Settings::known()) {
            std::string id = settings.get(info.key);
            if (id.empty()) continue;
            if (info.key.starts_with("achievement_"))
                config.achievementIds.push_back(std::move(id));
            else if (info.key.starts_with("leaderboard_"))
                config.leaderboardIds.push_back(std::move(id));
        }
        config.failSignIn = settings.getFlag("games_service_fail_signin");
        return config;
    }

    // Names to show instead of the identifiers (the game knows them; the service does not).
    void setAchievementTitles(Titles titles) { achievementTitles_ = std::move(titles); }
    void setLeaderboardTitles(Titles titles) { leaderboardTitles_ = std::move(titles); }
    // Achievements the game has but nothing in it can earn: left off the screen.
    void setUnlistedAchievements(std::set<std::string, std::less<>> ids) { unlisted_ = std::move(ids); }
    // The screens' own words, in the game's language ("{}" stands for a number).
    struct ScreenTexts {
        std::string achievements = "Achievements";
        std::string unlockedOf = "{} of {} unlocked";
        std::string leaderboard = "Leaderboard";
        std::string leaderboardSubtitle = "Best scores on this device";
        std::string noScore = "No score yet";
        std::string close = "Close";
    };
    void setScreenTexts(ScreenTexts texts) { texts_ = std::move(texts); }

    bool isSignedIn() const override { return signedIn_; }
    void authenticate(Completion done) override;
    void reportProgress(std::string_view achievementId, double percent, Completion done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    // What the saved state holds: progress 0 to 100, and the best score (none before the first).
    double achievementPercent(std::string_view achievementId) const;
    std::optional<std::int64_t> bestScore(std::string_view leaderboardId) const;

  private:
    struct Pending {
        double due = 0;
        bool signIn = false; // its answer is decided when it is due
        bool success = false;
        Completion done;
    };

    struct ScreenRows {
        GameObject* rows = nullptr; // null when there is no screen to draw on
        float rowHeight = 0;
        float height = 0;
    };

    void everyFrame();
    void answerLater(bool success, Completion done);
    bool saveProgress(std::string_view achievementId, double percent);
    bool saveScore(std::int64_t score, std::string_view leaderboardId);
    ScreenRows openScreen(std::string name, std::string title, std::string subtitle, size_t rowCount);
    void addAchievementRow(const ScreenRows& list, const std::string& id, int index);
    void addLeaderboardRow(const ScreenRows& list, const std::string& id, int index);
    void remember(std::vector<std::string>& ids, std::string_view id);

    Config config_;
    ScreenTexts texts_;
    std::set<std::string, std::less<>> unlisted_;
    Titles achievementTitles_;
    Titles leaderboardTitles_;
    bool signedIn_ = false;
    double clock_ = 0;
    std::vector<Pending> pending_;
    Ref<GameObject> screen_;
    LocalServiceRoot root_;
};

} // namespace platform
