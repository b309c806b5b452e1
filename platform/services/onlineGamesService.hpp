#pragma once
// The online games service: a leaderboard server of our own (hopline-server) whose boards take a
// score only once the server has replayed the run. The device signs in anonymously (the token the
// server shows once is kept in the saved state and never logged), keeps a few run tickets ahead so
// that runs played offline still count, and hands each finished run's replay in with its ticket.
//
// Offline first: a finished run goes into the saved state's queue in the same atomic group that
// uses up its ticket, so a kill at any moment leaves either the ticket or the queued run; the
// queue is sent when the server answers again, with a backoff that doubles up to five minutes.
// The boards and achievements last fetched are kept too, and shown with their age when the server
// cannot be reached. Every exchange goes through an HttpClient: nothing waits on the network on
// the frame thread.

#include "platform/app/settings.hpp"
#include "platform/core/ref.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/httpClient.hpp"
#include "platform/services/localServiceRoot.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

struct OnlineGamesServiceConfig {
    std::string url;                         // the server, e.g. http://127.0.0.1:8787
    std::vector<std::string> achievementIds; // listed on the achievements screen, in this order
    std::string leaderboardId;               // the board the screens show
    int ticketsAhead = 3;                    // kept for offline runs (the server holds at most 5)
    // Real seconds since the epoch (the boards' ages, ticket expiry) and a monotonic clock in
    // seconds (the backoff); tests give their own.
    std::function<double()> wallClock;
    std::function<double()> steadyClock;
};

// The screens' texts, in the player's language (the game gives them; English until then).
// "{n}", "{m}" and "{age}" are filled in.
struct OnlineGamesTexts {
    std::string leaderboard = "Leaderboard";
    std::string achievements = "Achievements";
    std::string allTime = "All time";
    std::string week = "This week";
    std::string today = "Today";
    std::string watch = "Watch";
    std::string close = "Close";
    std::string loading = "Loading...";
    std::string noScores = "No scores yet";
    std::string yourRank = "Your rank: {n} of {m}";
    std::string updated = "Updated {age} ago";
    std::string offline = "Offline: as of {age} ago";
    std::string unlocked = "{n} of {m} unlocked";
    std::string waiting = "{n} runs waiting to be sent";
    std::string minutes = "{n} min";
    std::string hours = "{n} h";
    std::string days = "{n} d";
};

class OnlineGamesService : public GamesService {
  public:
    using Config = OnlineGamesServiceConfig;
    using Titles = std::map<std::string, std::string, std::less<>>;

    // Saved-state keys (all of them new, beside the local service's).
    static constexpr std::string_view tokenKey = "gs.online.token";
    static constexpr std::string_view serverKey = "gs.online.server"; // the server the token is for
    static constexpr std::string_view ticketsKey = "gs.online.tickets";
    static constexpr std::string_view queueKey = "gs.online.queue";
    static constexpr std::string_view boardKeyPrefix = "gs.online.board.";
    static constexpr std::string_view achievementsKey = "gs.online.achievements";

    // The server is `games_service_url`; the identifiers are the `achievement_*` settings and the
    // first `leaderboard_*` one.
    static Config configFrom(const Settings& settings) {
        Config config;
        config.url = settings.get("games_service_url");
        while (!config.url.empty() && config.url.back() == '/')
            config.url.pop_back();
        for (const SettingInfo& info : Settings::known()) {
            std::string id = settings.get(info.key);
            if (id.empty()) continue;
            if (info.key.starts_with("achievement_"))
                config.achievementIds.push_back(std::move(id));
            else if (info.key.starts_with("leaderboard_") && config.leaderboardId.empty())
                config.leaderboardId = std::move(id);
        }
        return config;
    }
    OnlineGamesService(Config config, std::unique_ptr<HttpClient> http);
    ~OnlineGamesService() override;
    OnlineGamesService(const OnlineGamesService&) = delete;
    OnlineGamesService& operator=(const OnlineGamesService&) = delete;

    bool isSignedIn() const override { return signedIn_; }
    void authenticate(Completion done) override;
    void reportProgress(std::string_view achievementId, double percent, Completion done) override;
    void reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;

    std::optional<RunTicket> nextRunTicket() const override;
    void runFinished(const RunTicket& ticket, std::int64_t score,
                     std::span<const std::uint8_t> replay) override;
    void setReplayPlayer(ReplayPlayer player) override { replayPlayer_ = std::move(player); }

    void setTexts(OnlineGamesTexts texts) { texts_ = std::move(texts); }
    void setAchievementTitles(Titles titles) { achievementTitles_ = std::move(titles); }

    // What the saved state holds, for the screens and the tests.
    size_t ticketsHeld() const;
    size_t runsWaiting() const;
    // Once a frame (LocalServiceRoot calls it); tests call it directly.
    void everyFrame();

  private:
    struct Ticket {
        std::string id;
        std::uint64_t seed = 0;
        double expiresAt = 0;
    };
    struct QueuedRun {
        std::string ticket;
        std::int64_t score = 0;
        std::string replay; // base64
    };

    void signUp();
    void topUpTickets();
    void sendQueue();
    void fetchBoard(const std::string& period);
    void fetchAchievements();
    void watchRun(const std::string& run);
    void ask(std::string method, const std::string& path, std::string body, HttpClient::Done done);
    void noteAnswer(const HttpResponse& response);
    void answerLater(bool success, Completion done);

    std::vector<Ticket> tickets() const;
    void saveTickets(const std::vector<Ticket>& tickets);
    std::vector<QueuedRun> queue() const;
    void saveQueue(const std::vector<QueuedRun>& runs);
    std::string token() const;

    void drawLeaderboard();
    void drawAchievements();
    GameObject* openScreen(std::string name, std::string title, float height);
    std::string ageText(double fetchedAt) const;

    Config config_;
    std::unique_ptr<HttpClient> http_;
    OnlineGamesTexts texts_;
    Titles achievementTitles_;
    ReplayPlayer replayPlayer_;
    bool signedIn_ = false;
    bool signingUp_ = false;
    bool toppingUp_ = false;
    bool sending_ = false;
    int outstanding_ = 0;   // requests sent and not answered yet
    int failures_ = 0;      // exchanges in a row that got no answer
    double retryAt_ = 0;    // steady clock: no new attempt before
    bool reachable_ = true; // the last exchange had an answer
    std::vector<Completion> waitingForSignIn_;
    std::vector<std::pair<bool, Completion>> answers_;
    std::string period_ = "all";
    std::string screenShown_; // "", "leaderboard" or "achievements"
    Ref<GameObject> screen_;
    LocalServiceRoot root_;
};

} // namespace platform
