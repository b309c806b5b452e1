#pragma once
// Everything the server keeps: players, run tickets, submitted runs (which are also the
// verification queue), the boards and the achievements. One schema for SQLite and PostgreSQL,
// migrated on open; any number of server and worker processes may share one database.
//
// The verification queue is the runs table: a submitted run carries a lease (0 while queued);
// a worker claims the oldest run whose lease has passed and sets the lease to when its claim
// runs out. A worker that dies (kill -9, a crash in the game) simply lets its lease run out and
// the next worker takes the run again; after a few such attempts the run is rejected, so one
// poisoned replay cannot stall the queue.
//
// Boards: each verified run updates the player's best on three boards, "all", "week:N" (weeks of
// the Unix epoch starting on Mondays, UTC) and "day:N" (UTC days), by the time the server received
// the run. A rank is 1 + the number of players with a strictly higher best, read from a kept
// histogram of bests in three levels (exact score, score/256, score/65536): at most three
// short index ranges of at most 256 rows each, whatever the number of players, so a rank costs
// the same on a board of ten players or ten million.

#include "server/database.hpp"
#include "server/verifier.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server {

using Clock = std::function<std::int64_t()>; // Unix time in milliseconds
std::int64_t systemMillis();

struct Player {
    std::string id;
    std::string name;
    std::string tag;
    std::int64_t verifiedRuns = 0;
    std::int64_t coins = 0;
};

struct NewPlayer {
    Player player;
    std::string token; // shown to the device once; the store keeps only its digest
};

struct Ticket {
    std::string id;
    std::uint64_t seed = 0;
    std::int64_t issuedAt = 0;
    std::int64_t expiresAt = 0;
};

enum class SubmitError { none, unknownTicket, notYourTicket, ticketUsed, ticketExpired };

struct SubmitResult {
    SubmitError error = SubmitError::none;
    std::string runId;
};

struct RunStatus {
    std::string id;
    std::string player;
    std::string state; // queued, verified, rejected
    std::int64_t score = 0;
    std::int64_t coins = 0;
    std::string reason; // rejected: the rule
    std::string detail; // rejected: what the verifier or the rule saw
};

struct ClaimedRun {
    std::string id;
    std::string player;
    std::uint64_t ticketSeed = 0;
    std::int64_t ticketIssuedAt = 0;
    std::int64_t receivedAt = 0;
    std::int64_t claimedScore = 0;
    std::int64_t attempts = 0;
    std::vector<std::uint8_t> replay;
};

struct Judgement {
    bool accepted = false;
    std::string reason;
    std::string detail;
};

// The rules a verified replay must also pass before its score counts.
struct Rules {
    std::set<std::string> knownBuilds;
    double slowMotionToleranceSeconds = 2.0;
};
Judgement judge(const ClaimedRun& run, const Verdict& verdict, const Rules& rules);

struct BoardEntry {
    std::int64_t rank = 0;
    std::string player;
    std::string name; // "Name#tag"
    std::int64_t score = 0;
    std::string run;
};

struct Board {
    std::string key;
    std::int64_t players = 0;
    std::vector<BoardEntry> top;
    std::optional<BoardEntry> me;
    std::vector<BoardEntry> around; // the players just above and below `me`, best first, with me
};

struct Achievement {
    std::string id;
    std::string run;
    std::int64_t at = 0;
};

std::string boardKey(const std::string& period, std::int64_t atMillis); // "all", "week", "today"

// Display names (names.cpp): 3 to 16 code points of valid UTF-8: letters and digits of any script
// (with their combining marks), spaces, '-', '_', '.'; no space at either end or two together.
bool validName(const std::string& name);

class Store {
  public:
    // `where` is a directory (SQLite, file hopline.db inside) or a postgresql:// URL.
    static std::unique_ptr<Store> open(const std::string& where, int connections, Clock clock = systemMillis);
    ~Store();
    Dialect dialect() const { return dialect_; }

    // ---- Players
    NewPlayer createPlayer();
    std::optional<Player> authenticate(const std::string& token);
    bool setName(const std::string& player, const std::string& name);
    std::string createTransferCode(const std::string& player, std::int64_t ttlMillis);
    // Moves the player to the device that holds the code: a new token, the old one stops working.
    std::optional<NewPlayer> redeemTransferCode(const std::string& code);

    // ---- Tickets and runs
    // New tickets, so the player holds at most `maxOutstanding` unused, unexpired ones.
    std::vector<Ticket> issueTickets(const std::string& player, int wanted, int maxOutstanding,
                                     std::int64_t ttlMillis);
    SubmitResult submitRun(const std::string& player, const std::string& ticket, std::int64_t claimedScore,
                           const std::vector<std::uint8_t>& replay);
    std::optional<RunStatus> runStatus(const std::string& run);
    std::optional<ClaimedRun> claimRun(const std::string& worker, std::int64_t leaseMillis);
    // Records the outcome of a claimed run; false when another worker finished it first.
    bool finishRun(const ClaimedRun& run, const Verdict& verdict, const Judgement& judgement);
    // Returns a claimed run to the queue at once (a worker told to stop before it began).
    void releaseRun(const std::string& run);
    // Returns every run a worker (stopped for good) still held to the queue.
    void releaseWorker(const std::string& worker);
    std::optional<std::vector<std::uint8_t>> verifiedReplay(const std::string& run);
    std::int64_t queuedRuns();
    // Retention: deletes unused tickets past their expiry, and finished runs (replay and ticket
    // with them) whose verdict is older than `keepFinishedMillis` and that no board holds as a
    // player's best. Queued runs and best runs stay whatever their age.
    struct Swept {
        std::int64_t tickets = 0, runs = 0;
    };
    Swept sweep(std::int64_t keepFinishedMillis);

    // ---- Boards and achievements
    Board board(const std::string& key, const std::string& player, int top, int around);
    std::int64_t rankOf(const std::string& key, std::int64_t score);
    std::vector<Achievement> achievements(const std::string& player);

    // Fills board `key` with `count` generated players at once (the benchmarks' big boards), in
    // multiples of 500.
    void seedBoard(const std::string& key, std::int64_t count, std::uint64_t seed);

    std::int64_t now() const { return clock_(); }

  private:
    Store(Dialect dialect, Clock clock) : dialect_(dialect), clock_(std::move(clock)) {}
    class Lease;
    Lease connection();
    // Runs `body` in a transaction, again when the database reports a lock conflict.
    void transaction(const std::function<void(Connection&)>& body);
    void migrate();
    void applyBest(Connection& c, const std::string& key, const std::string& player, std::int64_t score,
                   const std::string& run, std::int64_t at);

    Dialect dialect_;
    Clock clock_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace server
