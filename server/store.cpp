/*
 * Keeps players, tickets, runs and score boards in one SQL database, reached through a pool of
 * connections. A run moves from issueTickets to submitRun, which spends the ticket and queues the
 * run; claimRun lends it to a worker, judge weighs the verdict, and finishRun records it and
 * updates totals, boards and achievements in one transaction. The lease column is the queue: 0 is
 * waiting, a time is claimed until then, NULL is finished. Each best is also counted in the
 * histogram, from which ranks and board sizes are read, so both must change together.
 */
#include "server/store.hpp"

#include "server/achievements.hpp"
#include "server/secrets.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

namespace server {

// ---------------------------------------------------------------- schema

namespace {

// Each entry is one migration; a database records how many it has had. Types are written so
// both dialects read them the same ({blob} is the one name they do not share).
const std::vector<std::string> migrations = {
    R"(
CREATE TABLE players (
  id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL,
  name TEXT NOT NULL,
  tag TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  verified_runs BIGINT NOT NULL DEFAULT 0,
  coins BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE transfer_codes (
  code_hash TEXT PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  expires_at BIGINT NOT NULL
);
CREATE TABLE tickets (
  id TEXT PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  seed BIGINT NOT NULL,
  issued_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  used_at BIGINT
);
CREATE INDEX tickets_open ON tickets(player, expires_at) WHERE used_at IS NULL;
CREATE TABLE runs (
  id TEXT PRIMARY KEY,
  player TEXT NOT NULL REFERENCES players(id),
  ticket TEXT NOT NULL UNIQUE REFERENCES tickets(id),
  ticket_seed BIGINT NOT NULL,
  ticket_issued_at BIGINT NOT NULL,
  claimed_score BIGINT NOT NULL,
  received_at BIGINT NOT NULL,
  state TEXT NOT NULL,
  lease BIGINT,
  attempts BIGINT NOT NULL DEFAULT 0,
  worker TEXT,
  replay {blob} NOT NULL,
  score BIGINT,
  coins BIGINT,
  game_seconds DOUBLE PRECISION,
  build TEXT,
  reason TEXT,
  detail TEXT,
  finished_at BIGINT
);
CREATE INDEX runs_pending ON runs(lease) WHERE lease IS NOT NULL;
CREATE TABLE bests (
  board TEXT NOT NULL,
  player TEXT NOT NULL,
  score BIGINT NOT NULL,
  ord BIGINT NOT NULL,
  run TEXT NOT NULL,
  PRIMARY KEY (board, player)
);
CREATE INDEX bests_order ON bests(board, score, ord, player);
CREATE TABLE histogram (
  board TEXT NOT NULL,
  level BIGINT NOT NULL,
  bucket BIGINT NOT NULL,
  n BIGINT NOT NULL,
  PRIMARY KEY (board, level, bucket)
);
CREATE TABLE achievements (
  player TEXT NOT NULL REFERENCES players(id),
  id TEXT NOT NULL,
  run TEXT NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (player, id)
);
)",
    // Retention: the sweep finds the runs no board holds as a best, and finished runs by age.
    R"(
CREATE INDEX bests_run ON bests(run);
CREATE INDEX runs_finished ON runs(finished_at) WHERE lease IS NULL;
)",
};

// The replacement holds no "{blob}" itself, so each round leaves one fewer and the loop ends.
std::string forDialect(std::string sql, Dialect dialect) {
    const std::string blob = dialect == Dialect::postgres ? "BYTEA" : "BLOB";
    for (std::size_t at; (at = sql.find("{blob}")) != std::string::npos;)
        sql.replace(at, 6, blob);
    return sql;
}

// ---------------------------------------------------------------- statements

const Statement selectVersion{"SELECT version FROM schema_version"};
const Statement insertVersion{"INSERT INTO schema_version(version) VALUES (?)"};
const Statement updateVersion{"UPDATE schema_version SET version = ?"};

const Statement insertPlayer{
    "INSERT INTO players(id, token_hash, name, tag, created_at) VALUES (?, ?, ?, ?, ?)"};
const Statement selectPlayer{
    "SELECT id, token_hash, name, tag, verified_runs, coins FROM players WHERE id = ?"};
const Statement updateName{"UPDATE players SET name = ? WHERE id = ?"};
const Statement updateToken{"UPDATE players SET token_hash = ? WHERE id = ?"};
const Statement insertCode{"INSERT INTO transfer_codes(code_hash, player, expires_at) VALUES (?, ?, ?)"};
// Deleting and reading in one statement lets a code be taken once: of two redeemers, the second
// finds no row. Expired codes come back too, so the caller checks expires_at.
const Statement takeCode{"DELETE FROM transfer_codes WHERE code_hash = ? RETURNING player, expires_at"};
const Statement dropExpiredCodes{"DELETE FROM transfer_codes WHERE expires_at < ?"};

const Statement countOpenTickets{
    "SELECT count(*) FROM tickets WHERE player = ? AND used_at IS NULL AND expires_at > ?"};
const Statement insertTicket{
    "INSERT INTO tickets(id, player, seed, issued_at, expires_at) VALUES (?, ?, ?, ?, ?)"};
const Statement selectTicket{"SELECT player, seed, issued_at, expires_at, used_at FROM tickets WHERE id = ?"};
// The used_at test repeats inside the update, so when two submissions race for a ticket, the loser
// gets no row back.
const Statement useTicket{"UPDATE tickets SET used_at = ? WHERE id = ? AND used_at IS NULL RETURNING id"};
// A lease of 0 lies before any current time, so the run is due at once.
const Statement insertRun{
    "INSERT INTO runs(id, player, ticket, ticket_seed, ticket_issued_at, claimed_score, received_at, state, "
    "lease, replay) VALUES (?, ?, ?, ?, ?, ?, ?, 'queued', 0, ?)"};
const Statement selectRun{"SELECT id, player, state, score, coins, reason, detail FROM runs WHERE id = ?"};
// Takes waiting runs (lease 0) first, then those whose lease ran out longest ago. In PostgreSQL,
// SKIP LOCKED makes a worker pass over a row another is claiming instead of waiting for it; in
// SQLite the write lock taken at BEGIN lets one claim in at a time.
const Statement claim{
    "UPDATE runs SET lease = ?, attempts = attempts + 1, worker = ? WHERE id = "
    "(SELECT id FROM runs WHERE lease IS NOT NULL AND lease < ? ORDER BY lease LIMIT 1) "
    "RETURNING id, player, ticket_seed, ticket_issued_at, received_at, claimed_score, attempts, replay",
    "UPDATE runs SET lease = ?, attempts = attempts + 1, worker = ? WHERE id = "
    "(SELECT id FROM runs WHERE lease IS NOT NULL AND lease < ? ORDER BY lease LIMIT 1 FOR UPDATE SKIP "
    "LOCKED) "
    "RETURNING id, player, ticket_seed, ticket_issued_at, received_at, claimed_score, attempts, replay"};
const Statement anyDue{"SELECT id FROM runs WHERE lease IS NOT NULL AND lease < ? LIMIT 1"};
// The lease test makes finishing a one-time event. If a lease ran out and two workers hold the
// same run, whoever finishes first gets the id back and the other gets no row.
const Statement finish{
    "UPDATE runs SET state = ?, lease = NULL, score = ?, coins = ?, game_seconds = ?, build = ?, reason = ?, "
    "detail = ?, finished_at = ? WHERE id = ? AND lease IS NOT NULL RETURNING id"};
// Puts an unfinished run back at the front of the queue; the lease test keeps a finished one from
// being queued again. The attempts count stays as it is.
const Statement release{"UPDATE runs SET lease = 0 WHERE id = ? AND lease IS NOT NULL"};
const Statement releaseHeld{"UPDATE runs SET lease = 0 WHERE worker = ? AND lease IS NOT NULL"};
const Statement selectReplay{"SELECT replay FROM runs WHERE id = ? AND state = 'verified'"};
const Statement countQueued{"SELECT count(*) FROM runs WHERE lease IS NOT NULL"};
// Returns the totals after the addition, which finishRun needs for the achievements.
const Statement addToPlayer{
    "UPDATE players SET verified_runs = verified_runs + 1, coins = coins + ? WHERE id = ? "
    "RETURNING verified_runs, coins"};

// The PostgreSQL form locks the row until commit, so two runs of one player cannot both compare
// against the same old best. readBest is the same query without the lock, for showing a board.
const Statement selectBest{"SELECT score, ord, run FROM bests WHERE board = ? AND player = ?",
                           "SELECT score, ord, run FROM bests WHERE board = ? AND player = ? FOR UPDATE"};
const Statement readBest{"SELECT score, ord, run FROM bests WHERE board = ? AND player = ?"};
const Statement insertBest{"INSERT INTO bests(board, player, score, ord, run) VALUES (?, ?, ?, ?, ?)"};
const Statement updateBest{"UPDATE bests SET score = ?, ord = ?, run = ? WHERE board = ? AND player = ?"};
// Adds to the count when the bucket exists. n may be negative, which is how an old best is taken
// out.
const Statement addToHistogram{
    "INSERT INTO histogram(board, level, bucket, n) VALUES (?, ?, ?, ?) "
    "ON CONFLICT (board, level, bucket) DO UPDATE SET n = histogram.n + excluded.n"};
// Adds up three ranges that do not overlap, coarse buckets first, so a rank needs a few index
// ranges instead of a count over the board; higherThan works out the bounds.
const Statement higherCount{
    "SELECT (SELECT COALESCE(SUM(n), 0) FROM histogram WHERE board = ? AND level = 2 AND bucket > ?)"
    " + (SELECT COALESCE(SUM(n), 0) FROM histogram WHERE board = ? AND level = 1 AND bucket > ? AND bucket < "
    "?)"
    " + (SELECT COALESCE(SUM(n), 0) FROM histogram WHERE board = ? AND level = 0 AND bucket > ? AND bucket < "
    "?)"};
// Each best is counted in exactly one level 2 bucket, so summing that level, which has the fewest
// rows, gives the number of players.
const Statement boardSize{"SELECT COALESCE(SUM(n), 0) FROM histogram WHERE board = ? AND level = 2"};
const Statement topOfBoard{
    "SELECT b.player, p.name, p.tag, b.score, b.run, b.ord FROM bests b JOIN players p ON p.id = b.player "
    "WHERE b.board = ? ORDER BY b.score DESC, b.ord DESC, b.player DESC LIMIT ?"};
// Ascending, so that LIMIT keeps the entries nearest to the player rather than the top of the
// board; board() turns them round. The comparison of three columns follows the same order as the
// index bests_order.
const Statement aboveMe{
    "SELECT b.player, p.name, p.tag, b.score, b.run, b.ord FROM bests b JOIN players p ON p.id = b.player "
    "WHERE b.board = ? AND (b.score, b.ord, b.player) > (?, ?, ?) ORDER BY b.score, b.ord, b.player LIMIT ?"};
const Statement belowMe{
    "SELECT b.player, p.name, p.tag, b.score, b.run, b.ord FROM bests b JOIN players p ON p.id = b.player "
    "WHERE b.board = ? AND (b.score, b.ord, b.player) < (?, ?, ?) "
    "ORDER BY b.score DESC, b.ord DESC, b.player DESC LIMIT ?"};
// A second unlock changes nothing, so the row keeps the first run and time that earned it.
const Statement unlock{"INSERT INTO achievements(player, id, run, at) VALUES (?, ?, ?, ?) "
                       "ON CONFLICT (player, id) DO NOTHING"};
const Statement selectAchievements{"SELECT id, run, at FROM achievements WHERE player = ? ORDER BY at, id"};

// Retention, a batch at a time so no sweep holds the database for long.
const Statement dropExpiredTickets{
    "DELETE FROM tickets WHERE id IN (SELECT id FROM tickets WHERE used_at IS NULL "
    "AND expires_at < ? LIMIT 1000) RETURNING id"};
// Spares runs that a board still names as a best, whatever their age. The tickets come back so
// that the caller can delete them afterwards: a run refers to its ticket, so the run has to go
// first.
const Statement dropOldRuns{"DELETE FROM runs WHERE id IN (SELECT r.id FROM runs r WHERE r.lease IS NULL AND "
                            "r.finished_at < ? AND NOT EXISTS (SELECT 1 FROM bests b WHERE b.run = r.id) "
                            "LIMIT 1000) RETURNING ticket"};
const Statement dropTicket{"DELETE FROM tickets WHERE id = ?"};

// ---------------------------------------------------------------- helpers

constexpr std::int64_t dayMillis = 86'400'000;

// Rounds down where C++ division rounds toward zero: -1 / 7 is 0, but floorDiv(-1, 7) is -1.
// Without this, times before 1970 would share a day or week with those just after.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Buckets {
    std::int64_t level0, level1, level2;
};
// A level 1 bucket spans 256 scores and a level 2 bucket 65,536: a score of 70,000 gives {70000,
// 273, 1}. Scores are expected to be zero or more; callers clamp them.
Buckets bucketsOf(std::int64_t score) {
    return {score, score >> 8, score >> 16};
}

std::string displayName(const std::string& name, const std::string& tag) {
    return name + "#" + tag;
}

// Four digits, from 1000 to 9999. Nothing in the schema makes a tag unique, so the player id
// remains the key.
std::string newTag() {
    return std::to_string(1000 + randomU64() % 9000);
}

// Seeds fit a double exactly, so every JSON reader (a browser's too) reads them unchanged.
std::uint64_t newSeed() {
    // Keeps the low 53 bits. The result also fits the signed BIGINT column, so the casts on the
    // way in and out change nothing.
    return randomU64() & ((std::uint64_t{1} << 53) - 1);
}

// Transfer codes are typed by hand: no 0/O, 1/I/L.
std::string newTransferCode() {
    static constexpr char alphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    const auto bytes = randomBytes(12);
    std::string code;
    // One character for each random byte; the subtracted 1 leaves out the terminating NUL of the
    // array.
    for (std::uint8_t b : bytes)
        code.push_back(alphabet[b % (sizeof(alphabet) - 1)]);
    return code;
}

// Brings a typed code to the form that was hashed: "abcd-efgh 2345" becomes "ABCDEFGH2345". Other
// characters stay, so a code with a wrong one matches no digest.
std::string normaliseCode(const std::string& code) {
    std::string out;
    for (char c : code) {
        if (c == '-' || c == ' ') continue;
        out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    return out;
}

// Relies on the column order shared by topOfBoard, aboveMe and belowMe: player, name, tag, score,
// run. The rank stays 0 until board() fills it in.
std::vector<BoardEntry> entries(const std::vector<Row>& rows) {
    std::vector<BoardEntry> out;
    for (const Row& r : rows)
        out.push_back({.rank = 0,
                       .player = r.text(0),
                       .name = displayName(r.text(1), r.text(2)),
                       .score = r.integer(3),
                       .run = r.text(4)});
    return out;
}

} // namespace

std::int64_t systemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Days are counted in UTC. 345,600,000 ms is day 4, Monday 5 January 1970: "day:4", and (4 + 3) /
// 7 makes "week:1", while the Sunday before is still in week 0. A period other than "today" or
// "week" gives "all".
std::string boardKey(const std::string& period, std::int64_t atMillis) {
    const std::int64_t day = floorDiv(atMillis, dayMillis);
    if (period == "today") return "day:" + std::to_string(day);
    // 1970-01-01 was a Thursday: three days on, weeks start on Mondays.
    if (period == "week") return "week:" + std::to_string(floorDiv(day + 3, 7));
    return "all";
}

// The order of the checks decides which reason the player sees. A named but unknown build comes
// before a bad file, so a replay from another build is reported as such; a missing build comes
// after it, because a file that could not be read may have none to name.
Judgement judge(const ClaimedRun& run, const Verdict& verdict, const Rules& rules) {
    if (!verdict.buildId.empty() && !rules.knownBuilds.contains(verdict.buildId))
        return {false, "unknown_build", "build " + verdict.buildId + " is not one this server plays"};
    if (verdict.kind == VerdictKind::badFile) return {false, "bad_replay", verdict.reason};
    if (verdict.buildId.empty()) return {false, "unknown_build", "the replay names no build"};
    if (verdict.seed != run.ticketSeed)
        return {false, "seed_not_from_ticket", "the replay's seed is not its ticket's"};
    if (verdict.kind != VerdictKind::consistent) return {false, "replay_diverged", verdict.reason};
    // Playing may take longer than the game's own clock says, but not much less. Received 90 s
    // after its ticket, with a tolerance of 5 s, a run may last up to 95 game seconds.
    const double wallSeconds = static_cast<double>(run.receivedAt - run.ticketIssuedAt) / 1000.0;
    if (wallSeconds + rules.slowMotionToleranceSeconds < verdict.gameSeconds)
        return {false, "too_fast",
                "submitted " + std::to_string(wallSeconds) + " s after its ticket, the run lasts " +
                    std::to_string(verdict.gameSeconds) + " s"};
    if (verdict.score != run.claimedScore)
        return {false, "score_mismatch",
                "claimed " + std::to_string(run.claimedScore) + ", the replay reached " +
                    std::to_string(verdict.score)};
    return {true, {}, {}};
}

// ---------------------------------------------------------------- the pool

class Store::Lease {
  public:
    Lease(Store& store, std::unique_ptr<Connection> c) : store_(store), c_(std::move(c)) {}
    // Moving leaves the source's c_ null, so the destructor of a moved-from lease returns nothing
    // and the connection goes back once.
    Lease(Lease&&) = default;
    // Gives the connection back under the lock and wakes one waiter. The lease must not outlive
    // its store, whose mutex and list it uses here.
    ~Lease() {
        if (!c_) return;
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(std::move(c_));
        store_.available_.notify_one();
    }
    Connection& operator*() { return *c_; }
    Connection* operator->() { return c_.get(); }

  private:
    Store& store_;
    std::unique_ptr<Connection> c_;
};

// Waits without a time limit until a connection is idle. A thread that already holds a lease
// should not ask for another: with a pool of one it would wait for itself.
Store::Lease Store::connection() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !idle_.empty(); });
    auto c = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(c));
}

// Runs the body between begin and commit and starts over on a retryable error, so the body may run
// several times: what it writes outside the database has to be set afresh on each run, as
// issueTickets does by clearing its list. The connection is held throughout, and a body must use
// the one it is given.
void Store::transaction(const std::function<void(Connection&)>& body) {
    auto c = connection();
    for (int attempt = 0;; ++attempt) {
        try {
            c->begin();
            body(*c);
            c->commit();
            return;
        } catch (const DatabaseError& e) {
            c->rollback();
            // Up to 21 tries in all. The pauses grow by two milliseconds, 1, 3, 5 up to 39, which
            // adds up to 400 ms of sleep before the last try.
            if (!e.retryable || attempt >= 20) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt * 2));
        } catch (...) {
            // Other exceptions from the body roll back too, so the connection does not return to
            // the pool with a transaction open.
            c->rollback();
            throw;
        }
    }
}

std::unique_ptr<Store> Store::open(const std::string& where, int connections, Clock clock) {
    // A PostgreSQL URL is recognised by its scheme; any other value is taken as the directory for
    // the SQLite file.
    const bool postgres = where.starts_with("postgresql://") || where.starts_with("postgres://");
    std::unique_ptr<Store> store(new Store(postgres ? Dialect::postgres : Dialect::sqlite, std::move(clock)));
    std::string file;
    if (!postgres) {
        std::filesystem::create_directories(where);
        file = (std::filesystem::path(where) / "hopline.db").string();
    }
    // At least one connection is opened even for zero or less, since connection() would otherwise
    // wait forever. The pool must be filled before migrate, which borrows from it.
    for (int i = 0; i < std::max(1, connections); ++i)
        store->idle_.push_back(postgres ? openPostgres(where) : openSqlite(file));
    store->migrate();
    return store;
}

Store::~Store() = default;

void Store::migrate() {
    // All steps share one transaction, so a failing migration leaves neither half a schema nor a
    // wrong version. The advisory lock below belongs to the transaction as well and is released at
    // its end.
    transaction([&](Connection& c) {
        if (dialect_ == Dialect::postgres) {
            // One migrator at a time when several servers start together.
            c.script("SELECT pg_advisory_xact_lock(7401)");
        }
        c.script("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        auto rows = c.run(selectVersion, {});
        std::int64_t version = 0;
        if (rows.empty())
            c.run(insertVersion, {std::int64_t{0}});
        else
            version = rows[0].integer(0);
        // The version is the number of migrations already applied, and so the index of the next:
        // at version 1 the first entry is skipped and the second runs. Entries may therefore be
        // added at the end, but not reordered or removed.
        for (auto i = static_cast<std::size_t>(version); i < migrations.size(); ++i)
            c.script(forDialect(migrations[i], dialect_));
        c.run(updateVersion, {static_cast<std::int64_t>(migrations.size())});
    });
}

// ---------------------------------------------------------------- players

NewPlayer Store::createPlayer() {
    NewPlayer out;
    out.player.id = "p" + randomHex(8);
    out.player.name = "Player";
    out.player.tag = newTag();
    // The secret leaves the server once, inside the token; the database gets its digest, so a lost
    // token cannot be looked up again.
    const std::string secret = randomHex(32);
    out.token = out.player.id + "." + secret;
    transaction([&](Connection& c) {
        c.run(insertPlayer, {out.player.id, sha256Hex(secret), out.player.name, out.player.tag, now()});
    });
    return out;
}

std::optional<Player> Store::authenticate(const std::string& token) {
    const auto dot = token.find('.');
    // Tokens from createPlayer have their dot at position 17 and are 82 characters long, well
    // inside these bounds; longer input is turned away before hashing or a query.
    if (dot == std::string::npos || dot > 40 || token.size() > 200) return std::nullopt;
    const std::string id = token.substr(0, dot);
    const std::string digest = sha256Hex(token.substr(dot + 1));
    auto c = connection();
    const auto rows = c->run(selectPlayer, {id});
    // The digest of an unknown player is compared too, so a wrong id takes as long as a wrong secret.
    const std::string stored = rows.empty() ? std::string(digest.size(), '0') : rows[0].text(1);
    // sameSecret stands first so that || does not skip the comparison for an unknown player. The
    // rows.empty() test must follow it before rows[0] is read.
    if (!sameSecret(stored, digest) || rows.empty()) return std::nullopt;
    const Row& r = rows[0];
    return Player{.id = r.text(0),
                  .name = r.text(2),
                  .tag = r.text(3),
                  .verifiedRuns = r.integer(4),
                  .coins = r.integer(5)};
}

bool Store::setName(const std::string& player, const std::string& name) {
    // False means the name was refused. True does not tell whether a player with that id exists,
    // since the update's row count is not looked at.
    if (!validName(name)) return false;
    transaction([&](Connection& c) { c.run(updateName, {name, player}); });
    return true;
}

std::string Store::createTransferCode(const std::string& player, std::int64_t ttlMillis) {
    const std::string code = newTransferCode();
    transaction([&](Connection& c) {
        // Expired codes are cleared whenever a new one is made, so they need no sweep of their
        // own.
        c.run(dropExpiredCodes, {now()});
        // Stores the digest of the plain uppercase code, the form normaliseCode restores from what
        // is typed.
        c.run(insertCode, {sha256Hex(code), player, now() + ttlMillis});
    });
    return code;
}

std::optional<NewPlayer> Store::redeemTransferCode(const std::string& code) {
    std::optional<NewPlayer> out;
    transaction([&](Connection& c) {
        const auto taken = c.run(takeCode, {sha256Hex(normaliseCode(code))});
        // Returning here still commits, so an expired code is deleted even though it is refused.
        if (taken.empty() || taken[0].integer(1) < now()) return;
        const std::string id = taken[0].text(0);
        const auto rows = c.run(selectPlayer, {id});
        if (rows.empty()) return;
        const std::string secret = randomHex(32);
        // Replaces the stored digest, so the token on the old device stops working once this
        // commits. The id, name and totals stay with the player.
        c.run(updateToken, {sha256Hex(secret), id});
        const Row& r = rows[0];
        out = NewPlayer{.player = {.id = id,
                                   .name = r.text(2),
                                   .tag = r.text(3),
                                   .verifiedRuns = r.integer(4),
                                   .coins = r.integer(5)},
                        .token = id + "." + secret};
    });
    return out;
}

// ---------------------------------------------------------------- tickets and runs

std::vector<Ticket> Store::issueTickets(const std::string& player, int wanted, int maxOutstanding,
                                        std::int64_t ttlMillis) {
    std::vector<Ticket> out;
    transaction([&](Connection& c) {
        // Tickets from a try that was rolled back do not exist in the database and must not be
        // handed out.
        out.clear();
        const std::int64_t at = now();
        const std::int64_t open = c.run(countOpenTickets, {player, at})[0].integer(0);
        // With 10 wanted, at most 12 outstanding and 5 open, min(10, 12 - 5) gives 7. The inner
        // max keeps the room at 0 when more are open than the limit allows.
        const std::int64_t count =
            std::min<std::int64_t>(wanted, std::max<std::int64_t>(0, maxOutstanding - open));
        for (std::int64_t i = 0; i < count; ++i) {
            Ticket t{
                .id = "t" + randomHex(12), .seed = newSeed(), .issuedAt = at, .expiresAt = at + ttlMillis};
            c.run(insertTicket, {t.id, player, static_cast<std::int64_t>(t.seed), t.issuedAt, t.expiresAt});
            out.push_back(t);
        }
    });
    return out;
}

SubmitResult Store::submitRun(const std::string& player, const std::string& ticket, std::int64_t claimedScore,
                              const std::vector<std::uint8_t>& replay) {
    SubmitResult out;
    transaction([&](Connection& c) {
        // Clears an error or run id left by an earlier try.
        out = {};
        const std::int64_t at = now();
        const auto rows = c.run(selectTicket, {ticket});
        if (rows.empty()) {
            out.error = SubmitError::unknownTicket;
            return;
        }
        const Row& t = rows[0];
        // The read gives a precise reason for refusal; useTicket then settles a race, since
        // another submission may have spent the ticket after it was read. Ownership is tested
        // first, so a stranger does not learn whether the ticket was used or has expired.
        if (t.text(0) != player)
            out.error = SubmitError::notYourTicket;
        else if (!t.isNull(4))
            out.error = SubmitError::ticketUsed;
        else if (t.integer(3) < at)
            out.error = SubmitError::ticketExpired;
        else if (c.run(useTicket, {at, ticket}).empty())
            out.error = SubmitError::ticketUsed;
        if (out.error != SubmitError::none) return;
        out.runId = "r" + randomHex(12);
        // The ticket's seed and issue time are copied into the run, so claiming and judging it
        // need no look at the tickets table. Spending the ticket and queueing the run commit
        // together: neither happens alone.
        c.run(insertRun,
              {out.runId, player, ticket, t.integer(1), t.integer(2), claimedScore, at, Bytes{replay}});
    });
    return out;
}

std::optional<RunStatus> Store::runStatus(const std::string& run) {
    auto c = connection();
    const auto rows = c->run(selectRun, {run});
    if (rows.empty()) return std::nullopt;
    const Row& r = rows[0];
    return RunStatus{.id = r.text(0),
                     .player = r.text(1),
                     .state = r.text(2),
                     .score = r.integer(3),
                     .coins = r.integer(4),
                     .reason = r.text(5),
                     .detail = r.text(6)};
}

std::optional<ClaimedRun> Store::claimRun(const std::string& worker, std::int64_t leaseMillis) {
    std::optional<ClaimedRun> out;
    {
        // Idle workers look often: a read first, so they do not take the write lock for nothing.
        auto c = connection();
        // The lease ends with this block, before the transaction asks for a connection of its own.
        // Another worker may take the run in between, so the claim below can still come back
        // empty.
        if (c->run(anyDue, {now()}).empty()) return out;
    }
    transaction([&](Connection& c) {
        out.reset();
        const std::int64_t at = now();
        // Claimed at 1,000 with a lease of 60,000, the run is held until 61,000. If the worker
        // dies, a later claim finds the lease passed and takes the run again with attempts at 2,
        // so no separate recovery is needed.
        const auto rows = c.run(claim, {at + leaseMillis, worker, at});
        if (rows.empty()) return;
        const Row& r = rows[0];
        out = ClaimedRun{.id = r.text(0),
                         .player = r.text(1),
                         .ticketSeed = static_cast<std::uint64_t>(r.integer(2)),
                         .ticketIssuedAt = r.integer(3),
                         .receivedAt = r.integer(4),
                         .claimedScore = r.integer(5),
                         .attempts = r.integer(6),
                         .replay = r.bytes(7)};
    });
    return out;
}

void Store::releaseRun(const std::string& run) {
    // For a worker that gives a run back unfinished: it is due again at once instead of after its
    // lease. A finished run is left alone.
    transaction([&](Connection& c) { c.run(release, {run}); });
}

bool Store::finishRun(const ClaimedRun& run, const Verdict& verdict, const Judgement& judgement) {
    bool finished = false;
    transaction([&](Connection& c) {
        const std::int64_t at = now();
        const auto done = c.run(finish, {std::string(judgement.accepted ? "verified" : "rejected"),
                                         verdict.score, verdict.coins, verdict.gameSeconds, verdict.buildId,
                                         judgement.reason, judgement.detail, at, run.id});
        finished = !done.empty();
        // Stops when another worker has finished the run already, so coins and bests are not added
        // twice. A rejected run keeps its verdict and reason but touches neither totals nor
        // boards.
        if (!finished || !judgement.accepted) return;
        const auto totals = c.run(addToPlayer, {verdict.coins, run.player});
        // Boards by when the server received the run: a run queued offline counts when it arrives.
        for (const char* period : {"all", "week", "today"})
            applyBest(c, boardKey(period, run.receivedAt), run.player, verdict.score, run.id, run.receivedAt);
        // Uses the totals that include this run. The whole list may be offered each time, because
        // unlock skips achievements the player already has.
        for (const std::string& id :
             earnedAchievements(verdict.score, totals[0].integer(0), totals[0].integer(1)))
            c.run(unlock, {run.player, id, run.id, at});
    });
    return finished;
}

void Store::applyBest(Connection& c, const std::string& key, const std::string& player, std::int64_t score,
                      const std::string& run, std::int64_t at) {
    // The histogram's ranges start at bucket 0, so a negative score is stored as 0; higherThan
    // clamps in the same way.
    score = std::max<std::int64_t>(0, score);
    const auto rows = c.run(selectBest, {key, player});
    // Collects the changes first so that opposite ones cancel. Going from 300 to 400 changes two
    // level 0 buckets, but both scores lie in level 1 bucket 1 and level 2 bucket 0, where -1 and
    // +1 make 0; two rows are written instead of six.
    std::map<std::tuple<std::int64_t, std::int64_t>, std::int64_t> deltas; // (level, bucket) -> n
    auto count = [&](std::int64_t s, std::int64_t n) {
        const Buckets b = bucketsOf(s);
        deltas[{0, b.level0}] += n;
        deltas[{1, b.level1}] += n;
        deltas[{2, b.level2}] += n;
    };
    // Ties rank the earlier best first: `ord` is the negated time, so a higher ord is earlier.
    if (rows.empty()) {
        c.run(insertBest, {key, player, score, -at, run});
        count(score, 1);
    } else if (score > rows[0].integer(0)) {
        // Moves the best to the new score. The two counts below take the old score out of the
        // histogram and put the new one in, so the player is still counted once.
        c.run(updateBest, {score, -at, run, key, player});
        count(rows[0].integer(0), -1);
        count(score, 1);
    } else {
        // An equal score does not replace the best, so the player keeps the earlier time and its
        // place among ties.
        return;
    }
    // In key order, so two workers updating the same buckets lock them in the same order.
    for (const auto& [where, n] : deltas)
        if (n != 0) c.run(addToHistogram, {key, std::get<0>(where), std::get<1>(where), n});
}

void Store::releaseWorker(const std::string& worker) {
    // Makes all unfinished runs claimed under this worker name due again, so they need not wait
    // for their leases to pass.
    transaction([&](Connection& c) { c.run(releaseHeld, {worker}); });
}

std::optional<std::vector<std::uint8_t>> Store::verifiedReplay(const std::string& run) {
    auto c = connection();
    const auto rows = c->run(selectReplay, {run});
    // Covers unknown, queued and rejected runs alike, since the query asks for the state
    // 'verified'.
    if (rows.empty()) return std::nullopt;
    return rows[0].bytes(0);
}

Store::Swept Store::sweep(std::int64_t keepFinishedMillis) {
    Swept out;
    const std::int64_t at = now();
    // A full batch of 1,000 means there may be more. With 2,350 expired tickets the rounds delete
    // 1,000, 1,000 and 350, and the last ends the loop. Each round commits on its own, so others
    // can write in between.
    for (std::size_t n = 1000; n == 1000;) {
        transaction([&](Connection& c) { n = c.run(dropExpiredTickets, {at}).size(); });
        out.tickets += static_cast<std::int64_t>(n);
    }
    for (std::size_t n = 1000; n == 1000;) {
        transaction([&](Connection& c) {
            // Runs and their tickets go in the same transaction, so a failure between the two
            // deletions does not leave a spent ticket behind.
            const auto gone = c.run(dropOldRuns, {at - keepFinishedMillis});
            n = gone.size();
            // A run's ticket is spent and says nothing once the run has gone.
            for (const Row& r : gone)
                c.run(dropTicket, {r.text(0)});
        });
        out.runs += static_cast<std::int64_t>(n);
    }
    return out;
}

std::int64_t Store::queuedRuns() {
    auto c = connection();
    // Counts runs being verified as well as those waiting, since both have a lease that is not
    // NULL.
    return c->run(countQueued, {})[0].integer(0);
}

// ---------------------------------------------------------------- boards

namespace {

// Counts bests strictly above the score. For 70,000 (buckets 273 and 1) the ends are 512 and
// 70,144: level 2 buckets above 1 cover scores from 131,072, level 1 buckets 274 to 511 cover
// 70,144 to 131,071, and level 0 covers 70,001 to 70,143. Together they hold each higher score
// once.
std::int64_t higherThan(Connection& c, const std::string& key, std::int64_t score) {
    const Buckets b = bucketsOf(std::max<std::int64_t>(0, score));
    const std::int64_t level1End = (b.level2 + 1) << 8;
    const std::int64_t level0End = (b.level1 + 1) << 8;
    return c.run(higherCount, {key, b.level2, key, b.level1, level1End, key, b.level0, level0End})[0].integer(
        0);
}

} // namespace

std::int64_t Store::rankOf(const std::string& key, std::int64_t score) {
    auto c = connection();
    // One more than the number of higher bests, so equal scores share a rank. The score need not
    // belong to anyone on the board.
    return 1 + higherThan(*c, key, score);
}

Board Store::board(const std::string& key, const std::string& player, int top, int around) {
    Board out;
    out.key = key;
    auto c = connection();
    out.players = c->run(boardSize, {key})[0].integer(0);
    out.top = entries(c->run(topOfBoard, {key, std::int64_t{top}}));
    // Ties share a rank and the next score skips ahead: 900, 700, 700, 500 become 1, 2, 2, 4. This
    // agrees with 1 + higherThan and needs no further query.
    for (std::size_t i = 0; i < out.top.size(); ++i)
        out.top[i].rank = (i > 0 && out.top[i].score == out.top[i - 1].score)
                              ? out.top[i - 1].rank
                              : static_cast<std::int64_t>(i + 1);
    if (player.empty()) return out;
    const auto mine = c->run(readBest, {key, player});
    // A player without a best on this board gets the top list alone, with no entry of their own
    // and no neighbours.
    if (mine.empty()) return out;
    const std::int64_t score = mine[0].integer(0), ord = mine[0].integer(1);
    const auto me = c->run(selectPlayer, {player});
    BoardEntry self{.rank = 1 + higherThan(*c, key, score),
                    .player = player,
                    .name = me.empty() ? std::string() : displayName(me[0].text(2), me[0].text(3)),
                    .score = score,
                    .run = mine[0].text(2)};
    out.me = self;
    // Both queries leave out the player's own row, because they compare strictly on score, ord and
    // player; it is put between them below.
    auto above = entries(c->run(aboveMe, {key, score, ord, player, std::int64_t{around}}));
    auto below = entries(c->run(belowMe, {key, score, ord, player, std::int64_t{around}}));
    // Remembers ranks by score, starting with the player's own, so neighbours with equal scores
    // cost one histogram query.
    std::map<std::int64_t, std::int64_t> ranks{{score, self.rank}};
    auto rankFor = [&](std::int64_t s) {
        auto it = ranks.find(s);
        if (it == ranks.end()) it = ranks.emplace(s, 1 + higherThan(*c, key, s)).first;
        return it->second;
    };
    // aboveMe lists the nearest entry first; turned round, the list runs from best to worst like
    // the rest.
    std::reverse(above.begin(), above.end());
    for (auto& e : above) {
        e.rank = rankFor(e.score);
        out.around.push_back(e);
    }
    out.around.push_back(self);
    for (auto& e : below) {
        e.rank = rankFor(e.score);
        out.around.push_back(e);
    }
    return out;
}

std::vector<Achievement> Store::achievements(const std::string& player) {
    auto c = connection();
    std::vector<Achievement> out;
    for (const Row& r : c->run(selectAchievements, {player}))
        out.push_back({.id = r.text(0), .run = r.text(1), .at = r.integer(2)});
    return out;
}

// ---------------------------------------------------------------- benchmark boards

void Store::seedBoard(const std::string& key, std::int64_t count, std::uint64_t seed) {
    // Many rows a statement: a million players in a few thousand round trips.
    constexpr int rowsPerStatement = 500;
    // Builds one INSERT with 500 value groups: a space before the first and a comma before each
    // later one.
    auto repeated = [](const char* head, const char* row) {
        std::string sql = head;
        for (int i = 0; i < rowsPerStatement; ++i)
            sql += (i ? ", " : " ") + std::string(row);
        return sql;
    };
    // Static because a Statement keeps a pointer to this text and the connections remember
    // statements by address; both must outlast the call.
    static const std::string playersSql =
        repeated("INSERT INTO players(id, token_hash, name, tag, created_at) VALUES",
                 "(?, 'seeded', 'Seeded', '0000', 0)");
    static const std::string bestsSql =
        repeated("INSERT INTO bests(board, player, score, ord, run) VALUES", "(?, ?, ?, ?, 'seeded')");
    static const Statement seedPlayers{playersSql.c_str()}, seedBests{bestsSql.c_str()};
    // A fixed seed repeats the ids and, with the same standard library, the scores.
    std::mt19937_64 random(seed);
    // Scores as an endless game's are: most runs short, a long tail of long ones.
    std::exponential_distribution<double> spread(1.0 / 150.0);
    std::map<std::tuple<std::int64_t, std::int64_t>, std::int64_t> histogram;
    // Rounded down to full statements, whose number of placeholders is fixed: a count of 1,234
    // gives 1,000 players. A batch is 50 statements, or 25,000 players, in one transaction.
    const std::int64_t whole = count / rowsPerStatement * rowsPerStatement;
    const std::int64_t batch = 50 * rowsPerStatement;
    for (std::int64_t start = 0; start < whole; start += batch) {
        transaction([&](Connection& c) {
            for (std::int64_t first = start; first < std::min(whole, start + batch);
                 first += rowsPerStatement) {
                std::vector<Value> players, bests;
                for (std::int64_t i = first; i < first + rowsPerStatement; ++i) {
                    const std::string id = "s" + std::to_string(seed) + "_" + std::to_string(i);
                    // Averages about 150; the cap keeps a rare extreme below ten million.
                    const auto score =
                        std::min<std::int64_t>(9'999'999, static_cast<std::int64_t>(spread(random)));
                    players.emplace_back(id);
                    // Four values, in the order of the placeholders in bestsSql. The negated index
                    // gives each row its own ord, so among equal scores the lower index ranks
                    // first.
                    bests.insert(bests.end(), {key, id, score, -i});
                    const Buckets b = bucketsOf(score);
                    ++histogram[{0, b.level0}];
                    ++histogram[{1, b.level1}];
                    ++histogram[{2, b.level2}];
                }
                c.run(seedPlayers, players);
                c.run(seedBests, bests);
            }
        });
    }
    // Writes the gathered counts once at the end instead of row by row; until this commits, ranks
    // and board size do not include the new players.
    transaction([&](Connection& c) {
        for (const auto& [where, n] : histogram)
            c.run(addToHistogram, {key, std::get<0>(where), std::get<1>(where), n});
    });
    // Refreshes the statistics the query planner uses, which a large load leaves out of date.
    connection()->script("ANALYZE");
}

} // namespace server
