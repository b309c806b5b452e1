// The online games service against a fake server: what it asks, what it keeps in the saved state
// (and in which atomic group), how it behaves without a network and what its screens show.
#include "platform/services/onlineGamesService.hpp"

#include "platform/services/services.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/testGame.hpp"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using testSupport::TestGame;

namespace {

// Drives an OnlineGamesService through its frames and checks its requests, its saved values and
// the text on its screens. The fixture hands the service a FakeHttp, which works out an answer
// when a request is sent and delivers it when it is polled, so a test advances with frames(). Time
// comes from two plain numbers the tests raise by hand. The service saves into a GroupNotingStore,
// which remembers the atomic group of every string written. A new service needs freshHttp() before
// create(), because create() gives the prepared fake away. This token is what the fake server
// hands out at sign-up.
const std::string token = "p0123456789abcdef.secretsecretsecretsecret";

// Answers requests as the test's `server` says; requests sent while `online` is false get no
// answer (status 0), as with no network. Answers come from poll(), on the main thread.
class FakeHttp : public HttpClient {
  public:
    std::function<HttpResponse(const HttpRequest&)> server;
    bool online = true;
    std::vector<HttpRequest> asked;

    // The answer is worked out here, at send time, so switching `online` or `runStatus` later does
    // not change a request already sent. The callback does not run inside this call; it waits in
    // pending_ for poll().
    void send(HttpRequest request, Done done) override {
        asked.push_back(request);
        HttpResponse response;
        if (online)
            response = server(request);
        else
            response.error = "no network";
        pending_.emplace_back(std::move(response), std::move(done));
    }
    void poll() override {
        // The queue is taken out before any callback runs, because a callback may send again and
        // adding to a deque while looping over it would invalidate the loop. Requests sent from a
        // callback are therefore answered at the next poll().
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& [response, done] : due)
            done(std::move(response));
    }
    // Counts requests over the whole life of this fake. The path may stand anywhere in the URL, so
    // "/v1/runs" also matches longer paths that contain it.
    size_t count(std::string_view method, std::string_view pathStart) const {
        return static_cast<size_t>(std::count_if(asked.begin(), asked.end(), [&](const HttpRequest& r) {
            return r.method == method && r.url.find(pathStart) != std::string::npos;
        }));
    }

  private:
    std::deque<std::pair<HttpResponse, Done>> pending_;
};

// Notes which keys were written inside an atomic group and which group it was.
class GroupNotingStore : public MemoryStore {
  public:
    // Holds one entry per setString() call in the order written, so a key written twice appears
    // twice. Deleted keys leave no entry.
    std::vector<std::pair<std::string, int>> writes; // key, group (0: none)
    void setString(std::string_view key, std::string_view value) override {
        writes.emplace_back(std::string(key), group_);
        MemoryStore::setString(key, value);
    }
    bool writeAtomically(const std::function<void()>& writes) override {
        // Groups are numbered from 1, which leaves 0 free to mean a write outside any group. The
        // number is set before the callback runs so that setString() can note it.
        group_ = ++groups_;
        writes();
        group_ = 0;
        return true;
    }
    // Searches from the newest write back, so a key written several times gives the group of its
    // last write. A key that was never written gives -1, which differs from 0, written outside a
    // group.
    int groupOf(std::string_view key) const {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->first == key) return it->second;
        return -1;
    }

  private:
    int group_ = 0;
    int groups_ = 0;
};

class OnlineGamesServiceTest : public ::testing::Test {
  public:
    OnlineGamesServiceTest() : game(testSupport::TestGameConfig{.registerGameScenes = false}) {
        game.loadScene([](Scene&) {});
        // The service is to read and write this store instead of the game's own, so it has to be
        // made active before create() runs.
        Store::setActive(&store);
        freshHttp();
    }
    ~OnlineGamesServiceTest() override {
        // The order matters: the access point lets go of the service before it is destroyed, and
        // the service is destroyed while the store it saved into is still active. The game's own
        // store is put back last, because the fixture's store is destroyed before the game is.
        Services::setGamesService(nullptr);
        service.reset();
        Store::setActive(&game.store());
    }

    // The fake for the next service (the last one went with its service).
    void freshHttp() {
        unused_ = std::make_unique<FakeHttp>();
        // create() moves the owner into the service, so this plain pointer is how a test reaches
        // the fake afterwards. It is valid as long as that service lives.
        http = unused_.get();
        http->server = [this](const HttpRequest& r) { return answer(r); };
    }
    // Builds the service from whatever the store holds now, so keys set before this call act as
    // the state saved by an earlier start. It uses up the fake in `unused_`; a second call needs
    // freshHttp() first.
    void create() {
        OnlineGamesServiceConfig config;
        config.url = "http://127.0.0.1:9";
        config.leaderboardId = "board_world_scores";
        config.achievementIds = {"ach_rank_novice", "ach_rank_learner"};
        // Both clocks read the fixture's fields at every call, so a test passes time by adding to
        // `wall` or `steady`. Separate numbers let a test move the age of a saved board without
        // moving the retry delay, and the other way round.
        config.wallClock = [this] { return wall; };
        config.steadyClock = [this] { return steady; };
        service = std::make_unique<OnlineGamesService>(config, std::move(unused_));
        Services::setGamesService(service.get());
    }
    // The fake server: a player, tickets numbered in order, runs taken, one board.
    HttpResponse answer(const HttpRequest& r) {
        if (r.method == "POST" && r.url.ends_with("/v1/players"))
            return {
                201, R"({"player":"p0123456789abcdef","token":")" + token + R"(","name":"Player#1"})", {}};
        if (r.method == "POST" && r.url.ends_with("/v1/tickets")) {
            std::string list;
            // The text searched for is 8 characters long, so at + 8 is where the number starts,
            // and atoi stops at the first character after its digits. A body without a count gets
            // one ticket.
            const size_t at = r.body.find("\"count\":");
            const int count = at == std::string::npos ? 1 : std::atoi(r.body.c_str() + at + 8);
            for (int i = 0; i < count; ++i) {
                ++ticketsIssued;
                // Ticket n has the id "tn" and the seed 1000 + n, so the first is t1 with seed
                // 1001. The counter belongs to the fixture and runs on across services, so a
                // ticket id is not given out twice within a test.
                list += std::string(list.empty() ? "" : ",") + R"({"ticket":"t)" +
                        std::to_string(ticketsIssued) + R"(","seed":)" +
                        std::to_string(1000 + ticketsIssued) +
                        R"(,"issued_at":0,"expires_at":9000000000000})";
            }
            return {201, R"({"tickets":[)" + list + "]}", {}};
        }
        if (r.method == "POST" && r.url.find("/v1/runs") != std::string::npos) return {runStatus, "{}", {}};
        // Matches whatever query follows the board's path, so every period gets the same board. A
        // test that cares which period was asked for has to look at the URL in `asked`.
        if (r.url.find("/v1/boards/board_world_scores") != std::string::npos) return {200, board, {}};
        if (r.url.ends_with("/replay")) return {200, "HLRP-bytes", {}};
        return {404, R"({"error":"not_found"})", {}};
    }
    std::string textAt(const std::string& path) {
        GameObject* object = game.find(path);
        return object ? object->getComponent<Text>()->text : "<none>";
    }
    // Runs the service's frames alone: neither clock moves and the game does not step. Tests call
    // game.step() themselves before they read the screens.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            service->everyFrame();
        }
    }

    TestGame game;
    GroupNotingStore store;
    std::unique_ptr<FakeHttp> unused_;
    FakeHttp* http = nullptr; // owned by the service once it is made
    std::unique_ptr<OnlineGamesService> service;
    // In seconds; the age shown beside a saved board is measured with it.
    double wall = 1'799'000'000.0;
    // In seconds; the waits between retries are measured with it.
    double steady = 100.0;
    int ticketsIssued = 0;
    int runStatus = 202;
    // The player in second place has the same id as the one the fake signs up, which is what lets
    // a test expect that row to be highlighted. "players" is the total behind "2 of 3".
    std::string board =
        R"({"players":3,"top":[{"rank":1,"player":"pother1","name":"Zoe#1","score":450,"run":"r1"},)"
        R"({"rank":2,"player":"p0123456789abcdef","name":"Player#1","score":300,"run":"r2"},)"
        R"({"rank":3,"player":"pother2","name":"Mika#2","score":20,"run":"r3"}],)"
        R"("me":{"rank":2,"player":"p0123456789abcdef","name":"Player#1","score":300,"run":"r2"},"around":[]})";
};

} // namespace

TEST_F(OnlineGamesServiceTest, SignsUpKeepsTheTokenAndFetchesTicketsAhead) {
    create();
    EXPECT_FALSE(service->isSignedIn());
    // Nothing has been polled yet, so a new device has neither a player nor a ticket until frames
    // run.
    EXPECT_FALSE(service->nextRunTicket());
    frames(3);
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(store.getString(OnlineGamesService::tokenKey), token);
    EXPECT_EQ(service->ticketsHeld(), 3u);
    ASSERT_TRUE(service->nextRunTicket());
    // The ticket is looked at and not taken: three calls in a row all find t1, and the oldest
    // ticket comes first.
    EXPECT_EQ(service->nextRunTicket()->id, "t1");
    EXPECT_EQ(service->nextRunTicket()->seed, 1001u);
    // Asked with the token, and the token is nowhere in the log.
    EXPECT_EQ(http->asked.back().headers.back().second, "Bearer " + token);
    // The search is for part of the secret half of the token, so a log line holding just the
    // player id before the dot would still pass.
    for (const LogEntry& e : game.log())
        EXPECT_EQ(e.text.find("secretsecret"), std::string::npos) << e.text;
    EXPECT_EQ(http->count("POST", "/v1/players"), 1u);

    // A later start is signed in at once from the saved state, and another server starts afresh.
    service.reset();
    // The earlier fake was destroyed with its service, which left `http` pointing at nothing. This
    // gives it a new target before create() needs one.
    freshHttp();
    create();
    // No frame has run since create(), so the sign-in and the three tickets can have come from the
    // store alone.
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(service->ticketsHeld(), 3u);
}

TEST_F(OnlineGamesServiceTest, AFinishedRunUsesItsTicketAndIsQueuedInOneAtomicGroup) {
    create();
    frames(3);
    // A copy is taken, because runFinished() removes the ticket from those held and the same one
    // is handed in again below.
    const auto ticket = *service->nextRunTicket();
    // Without a network the run cannot be delivered, so it is still in the queue when the test
    // looks, and the used ticket is not replaced.
    http->online = false;
    const std::vector<std::uint8_t> replay = {'H', 'L', 'R', 'P', 0, 1, 2};
    service->runFinished(ticket, 77, replay);
    frames();
    const int group = store.groupOf(OnlineGamesService::queueKey);
    // Rules out both 0, a write outside any group, and -1, no write at all.
    EXPECT_GT(group, 0);
    // If the two were saved separately, a stop between them could leave a spent ticket that looks
    // unused, or a used ticket with its run lost.
    EXPECT_EQ(store.groupOf(OnlineGamesService::ticketsKey), group) << "the ticket goes with the queued run";
    EXPECT_EQ(service->runsWaiting(), 1u);
    EXPECT_EQ(service->ticketsHeld(), 2u);
    EXPECT_EQ(service->nextRunTicket()->id, "t2");
    // An entry holds the ticket id, the score and the replay in base64. The seven bytes make two
    // full groups of three, SExS and UAAB, and the single byte left over becomes Ag==.
    EXPECT_NE(store.getString(OnlineGamesService::queueKey).find("t1 77 SExSUAABAg=="), std::string::npos)
        << store.getString(OnlineGamesService::queueKey);
    // The same run handed in twice is queued once.
    service->runFinished(ticket, 77, replay);
    EXPECT_EQ(service->runsWaiting(), 1u);
}

TEST_F(OnlineGamesServiceTest, RunsPlayedOfflineAreSentWithBackoffOnceTheServerAnswers) {
    create();
    frames(3);
    http->online = false;
    service->runFinished(*service->nextRunTicket(), 10, std::vector<std::uint8_t>{1, 2, 3});
    // The first run used up t1, so this call sees t2 and the two runs are queued under different
    // tickets.
    service->runFinished(*service->nextRunTicket(), 20, std::vector<std::uint8_t>{4, 5, 6});
    frames();
    const size_t first = http->count("POST", "/v1/runs");
    EXPECT_GE(first, 1u);
    // Each failure doubles the wait: nothing is asked again until it has passed.
    for (double wait : {2.0, 4.0, 8.0}) {
        // Two runs are waiting but the count may rise by exactly one per wait, so a failed attempt
        // must not be followed at once by the other run.
        const size_t before = http->count("POST", "/v1/runs");
        const size_t asked = http->asked.size();
        // For the first wait of 2 seconds this adds 1.8, which is too early, and the 0.4 added
        // below makes 2.2, which is past it. The later rounds give 3.6 then 4.4, and 7.2 then 8.8.
        // All requests are counted here, so asking for tickets too early would fail as well.
        steady += wait * 0.9;
        frames(5);
        EXPECT_EQ(http->asked.size(), asked) << "asked again within the backoff of " << wait;
        steady += wait * 0.2;
        frames();
        EXPECT_EQ(http->count("POST", "/v1/runs"), before + 1) << "asked again after " << wait;
        frames(); // its failure arrives
    }
    EXPECT_EQ(service->runsWaiting(), 2u);
    http->online = true;
    // Four failures have doubled the wait to 16 seconds by now, so 100 is well past it.
    steady += 100;
    frames(6);
    EXPECT_EQ(service->runsWaiting(), 0u);
    // Two of the three tickets were spent, so the service asked for more once it had a connection.
    EXPECT_EQ(service->ticketsHeld(), 3u) << "topped up again";
}

// 200 and 202 mean the run was taken, and 409 and 422 are final refusals, so sending it again
// would gain nothing. 500 and 429 may pass with time, so the run has to survive them.
TEST_F(OnlineGamesServiceTest, WhatTheServerAnswersDecidesWhetherARunStaysQueued) {
    struct Case {
        int status;
        bool stays;
    };
    for (const Case c : {Case{202, false}, Case{200, false}, Case{409, false}, Case{422, false},
                         Case{500, true}, Case{429, true}}) {
        // A run kept by an earlier case would still be in the store and spoil the count. The token
        // and tickets are left, so the later services start signed in.
        store.deleteKey(OnlineGamesService::queueKey);
        runStatus = c.status;
        create();
        frames(3);
        service->runFinished(*service->nextRunTicket(), 5, std::vector<std::uint8_t>{1});
        // The answer to a request sent in one frame arrives in a later one, so a single frame
        // could look at the queue too soon.
        frames(2);
        EXPECT_EQ(service->runsWaiting(), c.stays ? 1u : 0u) << "status " << c.status;
        Services::setGamesService(nullptr);
        service.reset();
        freshHttp();
    }
}

TEST_F(OnlineGamesServiceTest, ATokenTheServerNoLongerKnowsIsDroppedAndTheDeviceSignsUpAgain) {
    store.setString(OnlineGamesService::tokenKey, "pold.oldtoken");
    // The saved token counts only with the server it came from, so this has to equal the URL that
    // create() configures.
    store.setString(OnlineGamesService::serverKey, "http://127.0.0.1:9");
    create();
    EXPECT_TRUE(service->isSignedIn());
    http->server = [this](const HttpRequest& r) {
        // Just the old token is refused, and just for tickets. Signing up and asking with the new
        // token go to the usual fake, so the service can recover within the test.
        if (r.url.ends_with("/v1/tickets") && r.headers.back().second == "Bearer pold.oldtoken")
            return HttpResponse{401, R"({"error":"unauthorized"})", {}};
        return answer(r);
    };
    frames(6);
    EXPECT_EQ(store.getString(OnlineGamesService::tokenKey), token);
    EXPECT_EQ(service->ticketsHeld(), 3u);
}

TEST_F(OnlineGamesServiceTest, TheLeaderboardShowsTheBoardThePlayerAndWatchesARun) {
    create();
    frames(3);
    std::vector<std::uint8_t> watched;
    // Keeps the bytes the service passes on, so the end of the test can compare them with what the
    // server sent for the replay.
    service->setReplayPlayer([&](std::vector<std::uint8_t> bytes) { watched = std::move(bytes); });
    service->showLeaderboardUI();
    frames();
    game.step();
    const std::string rows = "OnlineGamesService/Canvas/Leaderboard/Card/Rows/";
    EXPECT_EQ(textAt(rows + "Row0/Name"), "Zoe#1");
    EXPECT_EQ(textAt(rows + "Row1/Score"), "300");
    EXPECT_NE(game.find(rows + "Row1/Me"), nullptr) << "the player's row is highlighted";
    EXPECT_EQ(game.find(rows + "Row0/Me"), nullptr);
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/MyRank"), "Your rank: 2 of 3");
    // `wall` has not moved since the board arrived, so its age is zero minutes.
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/Status"), "Updated 0 min ago");

    // Another tab asks for its period.
    ASSERT_TRUE(game.tap("OnlineGamesService/Canvas/Leaderboard/Card/Tab-today"));
    frames();
    EXPECT_NE(http->asked.back().url.find("period=today"), std::string::npos);

    // Rows count from 0 and ranks from 1, so Row2 is rank 3, whose run is r3.
    ASSERT_TRUE(game.tap(rows + "Row2/Watch"));
    frames();
    EXPECT_NE(http->asked.back().url.find("/v1/runs/r3/replay"), std::string::npos);
    EXPECT_EQ(std::string(watched.begin(), watched.end()), "HLRP-bytes");
}

// Players name themselves in any script: each row shows its name as the server sent it, one in a
// script the text face lacks too (it draws as replacement glyphs), and the board draws.
TEST_F(OnlineGamesServiceTest, NamesInAnyScriptAreShownAsTheServerSentThem) {
    // The names are given as raw UTF-8 bytes and compared byte for byte, so a service that
    // normalised or trimmed them would fail.
    const std::vector<std::string> names = {"\xd0\x9f\xd1\x80\xd1\x8b\xd0\xb3\xd1\x83\xd0\xbd#1234",
                                            "\xe8\xb7\xb3\xe8\xb7\xb3\xe7\x90\x83#5678", "Jose\xcc\x81#42"};
    // This board has neither "me" nor "around", so it also covers a player who has no place on it.
    board = R"({"players":3,"top":[)";
    for (size_t i = 0; i < names.size(); ++i)
        board += std::string(i ? "," : "") + R"({"rank":)" + std::to_string(i + 1) + R"(,"player":"p)" +
                 std::to_string(i) + R"(","name":")" + names[i] + R"(","score":)" + std::to_string(300 - i) +
                 R"(,"run":"r)" + std::to_string(i) + R"("})";
    board += "]}";
    create();
    frames(3);
    service->showLeaderboardUI();
    frames();
    game.step();
    game.step();
    const std::string rows = "OnlineGamesService/Canvas/Leaderboard/Card/Rows/";
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(textAt(rows + "Row" + std::to_string(i) + "/Name"), names[i]);
}

TEST_F(OnlineGamesServiceTest, OfflineTheBoardShowsItsLastCopyWithItsAge) {
    create();
    frames(3);
    service->showLeaderboardUI();
    frames();
    // Opening the achievements puts the leaderboard away, so showing it again below is a new
    // opening with a new request.
    service->showAchievementsUI();
    frames();
    // Closed; later, without a network, opened again.
    http->online = false;
    // Two hours and one minute, 7260 seconds, is shown as whole hours: "2 h ago".
    wall += 2 * 3600 + 60;
    service->showLeaderboardUI();
    frames();
    game.step();
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/Rows/Row0/Name"), "Zoe#1");
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/Status"), "Offline: as of 2 h ago");
}

TEST_F(OnlineGamesServiceTest, TheScreensSpeakTheTextsTheGameGives) {
    create();
    frames(3);
    OnlineGamesTexts texts;
    texts.leaderboard = "Рейтинг";
    // {n} is filled with the player's rank and {m} with the number of players, here 2 and 3,
    // wherever the translation places them.
    texts.yourRank = "Ваше место: {n} из {m}";
    service->setTexts(texts);
    service->showLeaderboardUI();
    frames();
    game.step();
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/Title"), "Рейтинг");
    EXPECT_EQ(textAt("OnlineGamesService/Canvas/Leaderboard/Card/MyRank"), "Ваше место: 2 из 3");
}

TEST_F(OnlineGamesServiceTest, AnswersOfTheWrongShapeAreIgnoredWithoutHarm) {
    // The bodies go from text that is not JSON, through the wrong kind at the top level, to fields
    // of the wrong kind and ids with path characters in them. The same body answers every request
    // of its round.
    for (const char* body :
         {"not json", "[]", "{}", R"({"tickets":5})", R"({"tickets":[{"ticket":"../x","seed":-1}]})",
          R"({"top":"x","me":3,"players":"many"})", R"({"top":[{"rank":"1","run":"../../x"}]})",
          R"({"token":7})"}) {
        store.deleteKey(OnlineGamesService::tokenKey);
        store.deleteKey(OnlineGamesService::ticketsKey);
        // Signed up with a token of its own, so every later answer is the odd one.
        store.setString(OnlineGamesService::tokenKey, token);
        store.setString(OnlineGamesService::serverKey, "http://127.0.0.1:9");
        http->server = [&](const HttpRequest& r) {
            // The status is a success for every request, so the service cannot fall back on its
            // error handling and has to judge the body itself.
            return HttpResponse{r.method == "POST" && r.url.ends_with("/v1/tickets") ? 201 : 200, body, {}};
        };
        create();
        frames(3);
        service->showLeaderboardUI();
        frames(2);
        service->showAchievementsUI();
        frames(2);
        game.step();
        // Even the body with a ticket list yields no ticket, since its id holds path characters
        // and its seed is negative.
        EXPECT_FALSE(service->nextRunTicket()) << body;
        Services::setGamesService(nullptr);
        service.reset();
        freshHttp();
    }
}
