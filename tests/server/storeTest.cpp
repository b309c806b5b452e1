// The store on SQLite, and on PostgreSQL too when HOPLINE_TEST_POSTGRES names a database
// (the PostgreSQL suite sets it). A hand-wound clock stands in for time.
#include "server/store.hpp"

#include "server/testReplay.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace server;

namespace {

// Copies every character, including NULs, into the byte form that `submitRun` takes for a replay.
std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Runs each test against the backend named by its parameter. The store reads time through a
// callback into `clock`, so a test moves time by adding to that field and the store sees the
// change on its next call. `where_` keeps the location so that a test can open the same database
// again.
class StoreTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            const char* url = std::getenv("HOPLINE_TEST_POSTGRES");
            // Skipping here leaves the store null and `dir_` empty, which `TearDown` copes with,
            // as it still runs.
            if (!url) GTEST_SKIP() << "HOPLINE_TEST_POSTGRES is not set";
            // Each test on a clean schema.
            auto c = openPostgres(url);
            // This drops every table in the public schema, so the variable has to name a database
            // kept for tests.
            c->script("DROP SCHEMA public CASCADE; CREATE SCHEMA public;");
            where_ = url;
        } else {
            // The process id keeps test programs running side by side apart, and the random number
            // keeps the tests within one process apart.
            dir_ = std::filesystem::temp_directory_path() /
                   ("hopline-store-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
            where_ = dir_.string();
        }
        store = Store::open(where_, 2, [this] { return clock; });
    }
    void TearDown() override {
        // The store goes first, so its database files are closed before the directory is removed.
        // `dir_` is empty on PostgreSQL, where there is nothing to delete.
        store.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // A player's honest run of `score`, submitted `afterMillis` after its ticket and verified.
    // By default as long after as the run lasts (one input a frame), and a second.
    std::string play(const std::string& player, std::int64_t score, std::int64_t afterMillis = -1) {
        // At most five open tickets and a life of one hour; `at` throws if the player already
        // holds five and none is issued.
        const Ticket t = store->issueTickets(player, 1, 5, 3'600'000).at(0);
        // The score is spelled as nines and a remainder, since inputs add up to the score: 274
        // becomes thirty nines and a 4. Each nine is also a coin, which the achievement test
        // counts on.
        const std::string inputs(static_cast<std::size_t>(score / 9), '9');
        // Time has to pass before the run is submitted, or it would be judged too fast. For 274
        // that is 30 * 1000 / 60 + 1000 = 1500 ms, and the added second also covers the last
        // input, which is not in the count.
        clock += afterMillis >= 0 ? afterMillis : static_cast<std::int64_t>(inputs.size()) * 1000 / 60 + 1000;
        const std::string replay =
            writeTestReplay({.seed = t.seed, .inputs = inputs + std::to_string(score % 9)});
        const SubmitResult submitted = store->submitRun(player, t.id, score, bytes(replay));
        EXPECT_EQ(submitted.error, SubmitError::none);
        // Takes whichever run the queue hands out, so call `play` only while no other run is
        // waiting. The checks here are EXPECT because a fatal assertion cannot be used in a
        // function that returns a value.
        const auto run = store->claimRun("w", 30'000);
        EXPECT_TRUE(run);
        TestVerifier verifier;
        const Verdict v = verifier.verify(run->replay);
        const Judgement j = judge(*run, v, Rules{.knownBuilds = {"test-build"}});
        EXPECT_TRUE(j.accepted) << j.reason << ": " << j.detail;
        EXPECT_TRUE(store->finishRun(*run, v, j));
        return run->id;
    }

    std::int64_t clock = 1'798'900'000'000; // a Sunday
    std::unique_ptr<Store> store;
    std::string where_;
    std::filesystem::path dir_;
};

} // namespace

TEST_P(StoreTest, ATicketIsForItsPlayerOnceAndUntilItExpires) {
    const auto alice = store->createPlayer().player.id, bob = store->createPlayer().player.id;
    const auto tickets = store->issueTickets(alice, 3, 5, 1000);
    ASSERT_EQ(tickets.size(), 3u);
    // Not a real replay: submitting only stores the bytes, and reading them is left to the
    // verifier.
    const auto replay = bytes("x");
    // Bob's refused attempt must not use the ticket up, because Alice submits with the same one
    // two lines later.
    EXPECT_EQ(store->submitRun(bob, tickets[0].id, 1, replay).error, SubmitError::notYourTicket);
    EXPECT_EQ(store->submitRun(alice, "t-none", 1, replay).error, SubmitError::unknownTicket);
    EXPECT_EQ(store->submitRun(alice, tickets[0].id, 1, replay).error, SubmitError::none);
    EXPECT_EQ(store->submitRun(alice, tickets[0].id, 1, replay).error, SubmitError::ticketUsed);
    // One millisecond past the tickets' life of 1000.
    clock += 1001;
    EXPECT_EQ(store->submitRun(alice, tickets[1].id, 1, replay).error, SubmitError::ticketExpired);
    // Expired and used tickets no longer count against the few a player may hold.
    EXPECT_EQ(store->issueTickets(alice, 10, 5, 1000).size(), 5u);
    // With five already held, the answer is an empty list rather than an error.
    EXPECT_EQ(store->issueTickets(alice, 1, 5, 1000).size(), 0u);
}

TEST_P(StoreTest, ARunWhoseWorkerVanishedIsClaimedAgainOnceItsLeaseRunsOut) {
    const auto p = store->createPlayer().player.id;
    const Ticket t = store->issueTickets(p, 1, 5, 3'600'000)[0];
    ASSERT_EQ(store->submitRun(p, t.id, 5, bytes(writeTestReplay({.seed = t.seed, .inputs = "5"}))).error,
              SubmitError::none);
    const auto first = store->claimRun("w1", 1000);
    ASSERT_TRUE(first);
    EXPECT_FALSE(store->claimRun("w2", 1000)) << "a leased run is not handed out twice";
    // Passes the 1000 ms lease of the first claim.
    clock += 1001;
    const auto second = store->claimRun("w2", 1000);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(second->attempts, 2);
    // Both workers report the same verdict and judgement, so only the claim they hold decides
    // whose result is recorded.
    const Verdict v = TestVerifier().verify(second->replay);
    const Judgement j = judge(*second, v, Rules{.knownBuilds = {"test-build"}});
    EXPECT_TRUE(store->finishRun(*second, v, j));
    // `first` is still the claim from before the lease ran out, with its older attempt count; the
    // run has since been claimed and finished by another.
    EXPECT_FALSE(store->finishRun(*first, v, j)) << "the late first worker records nothing";
    EXPECT_EQ(store->runStatus(first->id)->state, "verified");
    EXPECT_EQ(store->achievements(p).size(), 1u) << "one run, counted once";
    EXPECT_EQ(store->queuedRuns(), 0);
}

TEST_P(StoreTest, AStoppedWorkersRunsGoBackToTheQueue) {
    const auto p = store->createPlayer().player.id;
    const Ticket t = store->issueTickets(p, 1, 5, 3'600'000)[0];
    store->submitRun(p, t.id, 5, bytes("x"));
    ASSERT_TRUE(store->claimRun("w1", 60'000));
    // The clock does not move in this test, so the 60 second lease is still running and only the
    // release can free the run.
    store->releaseWorker("w1");
    EXPECT_TRUE(store->claimRun("w2", 60'000)) << "released at once, not after the lease";
}

TEST_P(StoreTest, TheSweepDropsExpiredTicketsAndOldRunsButKeepsEveryBestAndTheQueue) {
    constexpr std::int64_t day = 86'400'000, keep = 30 * day;
    const auto alice = store->createPlayer().player.id, bob = store->createPlayer().player.id;
    // Both players' runs are played before anything is left in the queue, since `play` claims the
    // next waiting run.
    const std::string aliceBest = play(alice, 90);
    const std::string beaten = play(bob, 20);
    const std::string bobBest = play(bob, 50); // the same day: it replaces the 20 on every board
    std::string rejected;
    {
        const Ticket t = store->issueTickets(bob, 1, 5, 3'600'000).at(0);
        clock += 2000;
        // The replay adds up to 5 while 999 is claimed, so the judgement refuses the run.
        // Finishing it still succeeds: a refusal is a recorded result, not a failure to finish.
        store->submitRun(bob, t.id, 999, bytes(writeTestReplay({.seed = t.seed, .inputs = "5"})));
        const auto run = store->claimRun("w", 30'000);
        ASSERT_TRUE(run);
        const Verdict v = TestVerifier().verify(run->replay);
        const Judgement j = judge(*run, v, Rules{.knownBuilds = {"test-build"}});
        EXPECT_FALSE(j.accepted);
        EXPECT_TRUE(store->finishRun(*run, v, j));
        rejected = run->id;
    }
    // Three tickets for three fates: one expires unused, one outlives both sweeps unused, and one
    // is spent on a run that nobody claims.
    const Ticket shortLived = store->issueTickets(alice, 1, 5, 1000).at(0);
    const Ticket longLived = store->issueTickets(alice, 1, 5, 365 * day).at(0);
    const Ticket forQueue = store->issueTickets(bob, 1, 5, 365 * day).at(0);
    const std::string queued = store->submitRun(bob, forQueue.id, 5, bytes("x")).runId;

    // Enough to expire the 1000 ms ticket, far too little for any run to reach 30 days.
    clock += 2000;
    Store::Swept swept = store->sweep(keep);
    EXPECT_EQ(swept.tickets, 1) << "the expired unused ticket";
    EXPECT_EQ(swept.runs, 0) << "every run is younger than the retention";

    // Every run is now at least 31 days old, so age alone no longer explains which ones stay: a
    // best keeps its run, and so does waiting in the queue.
    clock += keep + day;
    swept = store->sweep(keep);
    EXPECT_EQ(swept.runs, 2) << "the beaten and the rejected run";
    EXPECT_FALSE(store->runStatus(beaten));
    EXPECT_FALSE(store->verifiedReplay(beaten));
    EXPECT_FALSE(store->runStatus(rejected));
    for (const std::string& best : {aliceBest, bobBest})
        EXPECT_TRUE(store->verifiedReplay(best)) << "a best's replay stays to be watched: " << best;
    EXPECT_EQ(store->runStatus(queued)->state, "queued");
    EXPECT_EQ(store->queuedRuns(), 1);
    // Unknown rather than expired, because the sweep removed the ticket itself.
    EXPECT_EQ(store->submitRun(alice, shortLived.id, 1, bytes("x")).error, SubmitError::unknownTicket);
    // After 31 of its 365 days this ticket is still good, so the sweep has to go by expiry and not
    // by the age of a ticket.
    EXPECT_EQ(store->submitRun(alice, longLived.id, 1, bytes("x")).error, SubmitError::none);
    const Board all = store->board("all", bob, 10, 1);
    ASSERT_EQ(all.top.size(), 2u);
    EXPECT_EQ(all.top[0].run, aliceBest);
    EXPECT_EQ(all.top[1].run, bobBest);
    swept = store->sweep(keep);
    EXPECT_EQ(swept.tickets + swept.runs, 0) << "a second sweep finds nothing more";
}

TEST_P(StoreTest, RanksMatchCountingEveryHigherBest) {
    // The fixed seed repeats the same draw on each run. The expected ranks are counted from the
    // scores drawn, so the test does not depend on particular values.
    std::mt19937 random(3);
    // Scores across all three histogram levels, with many ties.
    std::uniform_int_distribution<int> pick(0, 4);
    // Up to 2 is added to each, so 255 and 256 overlap at 256 and 257 and give ties right across
    // that boundary.
    const std::int64_t choices[] = {0, 7, 255, 256, 70'000};
    std::vector<std::pair<std::string, std::int64_t>> bests;
    for (int i = 0; i < 30; ++i) {
        const auto p = store->createPlayer().player.id;
        // Below any score, so the first run always becomes the best.
        std::int64_t best = -1;
        for (int r = 0; r < 2; ++r) {
            const std::int64_t score = choices[pick(random)] + (random() % 3);
            play(p, score);
            best = std::max(best, score);
        }
        bests.emplace_back(p, best);
    }
    for (const auto& [player, score] : bests) {
        // Counts strictly higher bests, so equal scores share a rank and the next one skips: bests
        // of 9, 9 and 7 rank 1, 1 and 3.
        std::int64_t higher = 0;
        for (const auto& other : bests)
            higher += other.second > score;
        const Board b = store->board("all", player, 5, 2);
        ASSERT_TRUE(b.me);
        EXPECT_EQ(b.me->rank, 1 + higher) << "score " << score;
        EXPECT_EQ(b.me->score, score);
        EXPECT_EQ(b.players, 30);
        // Starts at 1 to compare neighbours, and does nothing for a list of one or none. Equal
        // scores may stand side by side.
        for (std::size_t i = 1; i < b.around.size(); ++i)
            EXPECT_GE(b.around[i - 1].score, b.around[i].score);
    }
    // No player is named, as only the top list is wanted here. The rank written on each row must
    // agree with the rank computed from its score alone.
    const Board b = store->board("all", "", 30, 0);
    for (std::size_t i = 0; i < b.top.size(); ++i)
        EXPECT_EQ(b.top[i].rank, store->rankOf("all", b.top[i].score)) << i;
}

TEST_P(StoreTest, TheDayAndWeekBoardsStartAfreshAtUtcMidnightAndOnMonday) {
    const auto p = store->createPlayer().player.id;
    clock = 1'799'020'800'000 - 120'000; // two minutes before Monday 2027-01-04 00:00 UTC
    // Submitted 30 seconds later, so the run still falls 90 seconds before midnight.
    play(p, 100, 30'000);
    // The keys are derived from the time, so the old ones have to be taken before the clock moves
    // on.
    const std::string sunday = boardKey("today", clock), lastWeek = boardKey("week", clock);
    // Now 30 seconds into Monday, which begins both a new day and a new week.
    clock += 120'000;
    EXPECT_NE(boardKey("today", clock), sunday);
    EXPECT_NE(boardKey("week", clock), lastWeek);
    play(p, 20, 10'000);
    // The lower score counts here because the 100 belongs to the boards that have ended; on the
    // overall board and on Sunday's own it still stands.
    EXPECT_EQ(store->board(boardKey("today", clock), p, 10, 0).me->score, 20);
    EXPECT_EQ(store->board(boardKey("week", clock), p, 10, 0).me->score, 20);
    EXPECT_EQ(store->board("all", p, 10, 0).me->score, 100);
    EXPECT_EQ(store->board(sunday, p, 10, 0).me->score, 100);
}

TEST_P(StoreTest, AchievementsFollowTheRankTableRunsAndCoins) {
    const auto p = store->createPlayer().player.id;
    play(p, 274); // just below Diamond; 30 nines
    std::set<std::string> ids;
    for (const auto& a : store->achievements(p))
        ids.insert(a.id);
    // The whole set is compared, so an achievement given too early fails as well. Thirty coins are
    // not yet enough for one.
    EXPECT_EQ(ids, (std::set<std::string>{"ach_rank_novice", "ach_rank_learner", "ach_rank_silver",
                                          "ach_rank_master", "ach_rank_gold", "ach_game_over_first_timer"}));
    // Each 275 is thirty nines and a 5, so the coins add up over the runs to 4 * 30 = 120, which
    // no single run here reaches.
    for (int i = 0; i < 3; ++i)
        play(p, 275);
    ids.clear();
    for (const auto& a : store->achievements(p))
        ids.insert(a.id);
    EXPECT_TRUE(ids.contains("ach_rank_diamond"));
    EXPECT_TRUE(ids.contains("ach_icoin_miner")) << "120 coins from four runs";
    // Four finished games do not earn this one.
    EXPECT_FALSE(ids.contains("ach_game_over_catching_on"));
}

TEST_P(StoreTest, ATransferCodeMovesThePlayerOnceBeforeItExpires) {
    const NewPlayer original = store->createPlayer();
    ASSERT_TRUE(store->authenticate(original.token));
    const std::string code = store->createTransferCode(original.player.id, 60'000);
    // A dash after the fourth character must not matter, so a code can be typed in groups.
    const auto moved = store->redeemTransferCode(code.substr(0, 4) + "-" + code.substr(4));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->player.id, original.player.id);
    EXPECT_TRUE(store->authenticate(moved->token));
    // The player moves rather than being copied: redeeming gives a new token and ends the old one,
    // while the player id stays the same.
    EXPECT_FALSE(store->authenticate(original.token));
    // The code is spent, although it is given without the dash this time.
    EXPECT_FALSE(store->redeemTransferCode(code));
    const std::string late = store->createTransferCode(original.player.id, 60'000);
    clock += 60'001;
    EXPECT_FALSE(store->redeemTransferCode(late));
}

TEST_P(StoreTest, OnlyTheExactTokenSignsIn) {
    const NewPlayer p = store->createPlayer();
    std::string wrong = p.token;
    // Picks a character that surely differs from the last one, whatever that was.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    // Near misses: a wrong last character, the id without a secret, an empty part on either side
    // of the dot, an unknown pair, and an overlong first part in front of the real secret.
    for (const std::string& token : {wrong, p.player.id, p.player.id + ".", "." + p.token, std::string("x.y"),
                                     std::string(500, 'a') + "." + p.token.substr(p.token.find('.') + 1)})
        EXPECT_FALSE(store->authenticate(token)) << token;
    // Comes last, so the failed attempts must not have locked the player out.
    EXPECT_TRUE(store->authenticate(p.token));
}

TEST_P(StoreTest, TheDatabaseOpensAgainWithItsData) {
    const NewPlayer p = store->createPlayer();
    play(p.player.id, 40);
    // The new store is opened before the assignment destroys the old one, so for a moment both
    // have the same database open.
    store = Store::open(where_, 1, [this] { return clock; });
    EXPECT_TRUE(store->authenticate(p.token));
    EXPECT_EQ(store->board("all", p.player.id, 1, 0).me->score, 40);
}

TEST_P(StoreTest, ALostDatabaseConnectionIsOpenedAgain) {
    if (GetParam() != "postgres") GTEST_SKIP() << "SQLite has no connection to lose";
    const NewPlayer p = store->createPlayer();
    // Ends every other session on this database, the store's included, but spares the one running
    // the query.
    openPostgres(where_)->script("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // A writing transaction runs again on the new connection; a read may fail once, then works.
    EXPECT_NO_THROW(store->issueTickets(p.player.id, 1, 5, 60'000));
    EXPECT_NO_THROW(store->issueTickets(p.player.id, 1, 5, 60'000));
    // One database error is accepted here; any other exception fails the test, and so does an
    // error on the next call.
    try {
        store->authenticate(p.token);
    } catch (const DatabaseError&) {
    }
    EXPECT_TRUE(store->authenticate(p.token));
}

// Runs every test above once per name. Only "postgres" is compared with in `SetUp`, so any other
// value would use SQLite.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("sqlite", "postgres"));
