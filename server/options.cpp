/*
 * Turns the command line into an Options value, judges whether it may run, and writes the command
 * line for worker processes. parseOptions() starts from the defaults in Options, lets a table of
 * setters overwrite fields, then fills what is still empty from the environment, the verifier list
 * and the game's settings. refusal() looks at that finished result, so it belongs after parsing.
 * workerArguments() goes the other way, turning fields back into options that parseOptions() reads
 * in the worker.
 */
#include "server/options.hpp"

#include "platform/app/settings.hpp"
#include "server/verifier.hpp"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace server {
namespace {

// The parser also takes --worker, --max-attempts and --poll-ms, which workerArguments() writes and
// this text leaves out.
const char* usage = R"(usage: hopline-server [options]
  --data DIR               keep everything in SQLite under DIR (default ./hopline-data)
  --db postgresql://...    keep everything in PostgreSQL instead (or HOPLINE_SERVER_DB, which keeps
                           a password off the command line)
  --bind ADDR --port N     where to listen (default 127.0.0.1:8787; port 0 picks a free one)
  --behind-proxy           allow a non-loopback address: TLS is a reverse proxy's, which sets X-Forwarded-For
  --cert FILE --key FILE   serve TLS itself (also allows a non-loopback address)
  --workers N              verifier worker processes (default 2)
  --verifier NAME          the replay verifier (game, when this build links it; test: the tests' format)
  --verifiers              print the verifiers this build has, the default first
  --build-id ID            a game build whose replays count (repeatable; the verifier's own build counts)
  --cors-origin ORIGIN     an origin the browser game is served from (repeatable)
  --game-settings FILE     the game's settings file, for its board and achievement identifiers
  --board-id ID            the leaderboard's identifier (default: the game's leaderboard setting)
  --lease-seconds S        a run claimed by a worker that vanished returns to the queue after S (30)
  --ticket-ttl-hours H     how long an unused run ticket is good for (168)
  --tickets-ahead N        unused tickets a player may hold, for runs played offline (5)
  --keep-replays-days D    a run that is no player's best (nor queued) is deleted, replay and
                           ticket with it, D days after its verdict (30); expired tickets go too
  --sweep-minutes M        how often that clean-up runs (60)
  --max-body-kb N --max-replay-kb N    request and replay size limits (512, 256)
  --rate-address R --rate-player R     requests a second per address and per player (20, 10)
  --rate-sign-up R         new players a second per address (0.2)
  --slow-motion-tolerance S   seconds a run may exceed the wall time since its ticket (2)
  --threads N              request threads, so clients connected at once (32)
  --db-connections N       database connections of the server process (8)
  --port-file FILE         write the port there once listening
  --seed-board N           fill the all-time board with N generated players and exit (benchmarks)
)";

} // namespace

// No name is looked up: apart from "localhost", anything that isn't a numeric address counts as
// not loopback.
bool isLoopback(const std::string& address) {
    if (address == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    bool buildIdsGiven = false, originsGiven = false;
    using Setter = std::function<bool(const std::string&)>;
    // Makes a setter that writes to the given variable by reference, so the variable must outlive
    // the table. Text is read as a double and then cast to the variable's type: "1e3" sets an int
    // to 1000 and "2.9" sets it to 2. Empty text, trailing characters as in "5s", and negative
    // numbers are rejected.
    auto number = [](auto& out) {
        return Setter([&out](const std::string& v) {
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || d < 0) return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(d);
            return true;
        });
    };
    // These two options count in kilobytes while Options holds bytes. Starting from the defaults
    // (524288 / 1024 = 512) means the multiplication after the loop restores them when the option
    // isn't given.
    std::size_t bodyKb = o.maxBodyBytes / 1024, replayKb = o.maxReplayBytes / 1024;
    long long seedBoard = 0;
    const std::map<std::string, Setter> valued = {
        {"--data", [&](const std::string& v) { return !(o.data = v).empty(); }},
        {"--db", [&](const std::string& v) { return !(o.db = v).empty(); }},
        {"--bind", [&](const std::string& v) { return !(o.bind = v).empty(); }},
        {"--port", number(o.port)},
        {"--cert", [&](const std::string& v) { return !(o.cert = v).empty(); }},
        {"--key", [&](const std::string& v) { return !(o.key = v).empty(); }},
        {"--threads", number(o.threads)},
        {"--db-connections", number(o.dbConnections)},
        {"--workers", number(o.workers)},
        {"--verifier", [&](const std::string& v) { return !(o.verifier = v).empty(); }},
        {"--build-id",
         [&](const std::string& v) {
             if (!buildIdsGiven) o.buildIds.clear();
             buildIdsGiven = true;
             o.buildIds.push_back(v);
             return !v.empty();
         }},
        {"--cors-origin",
         [&](const std::string& v) {
             // The first --cors-origin drops the two localhost defaults and later ones add to the
             // list, so an operator who still wants a default has to name it too.
             if (!originsGiven) o.corsOrigins.clear();
             originsGiven = true;
             o.corsOrigins.push_back(v);
             return !v.empty();
         }},
        {"--board-id", [&](const std::string& v) { return !(o.boardId = v).empty(); }},
        {"--game-settings", [&](const std::string& v) { return !(o.gameSettings = v).empty(); }},
        {"--lease-seconds", number(o.leaseSeconds)},
        {"--max-attempts", number(o.maxAttempts)},
        {"--poll-ms", number(o.pollMillis)},
        {"--ticket-ttl-hours", number(o.ticketTtlHours)},
        {"--keep-replays-days", number(o.keepReplaysDays)},
        {"--sweep-minutes", number(o.sweepMinutes)},
        {"--tickets-ahead", number(o.ticketsAhead)},
        {"--max-body-kb", number(bodyKb)},
        {"--max-replay-kb", number(replayKb)},
        {"--rate-address", number(o.addressRate)},
        {"--rate-player", number(o.playerRate)},
        {"--rate-sign-up", number(o.signUpRate)},
        {"--slow-motion-tolerance", number(o.slowMotionTolerance)},
        {"--port-file", [&](const std::string& v) { return !(o.portFile = v).empty(); }},
        {"--seed-board", number(seedBoard)},
    };
    // Arguments are handled left to right, so a bad option ahead of --help ends in an error before
    // the help is reached.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        if (arg == "--verifiers") {
            for (const std::string& name : verifierNames())
                std::printf("%s\n", name.c_str());
            std::exit(0);
        }
        if (arg == "--behind-proxy") {
            o.behindProxy = true;
            continue;
        }
        if (arg == "--worker") {
            o.worker = true;
            continue;
        }
        const auto it = valued.find(arg);
        if (it == valued.end()) {
            std::fprintf(stderr, "hopline-server: unknown option %s\n%s", arg.c_str(), usage);
            return std::nullopt;
        }
        // The count is tested first so that a setter never gets the null pointer at argv[argc].
        // The next argument is taken as the value even when it starts with dashes: "--bind --port"
        // sets the address to "--port".
        if (i + 1 >= argc || !it->second(argv[i + 1])) {
            std::fprintf(stderr, "hopline-server: %s expects a value%s\n", arg.c_str(),
                         i + 1 < argc ? (std::string(", not '") + argv[i + 1] + "'").c_str() : "");
            return std::nullopt;
        }
        // Steps over the value just used; the loop's own increment then reaches the next option.
        ++i;
    }
    o.maxBodyBytes = bodyKb * 1024;
    o.maxReplayBytes = replayKb * 1024;
    // Zero is the same as not giving the option: seedBoard stays unset and the server starts
    // normally.
    if (seedBoard > 0) o.seedBoard = seedBoard;
    // An explicit --db wins over the environment, and an empty variable counts as unset.
    if (const char* db = std::getenv("HOPLINE_SERVER_DB"); o.db.empty() && db && *db) o.db = db;
    if (o.verifier.empty()) o.verifier = verifierNames().front();
    if (!o.gameSettings.empty()) {
        auto loaded = platform::Settings::loadFile(o.gameSettings);
        if (!loaded.settings) {
            std::fprintf(stderr, "hopline-server: %s\n", loaded.error.c_str());
            return std::nullopt;
        }
        // Has to happen before the board identifier is read below, which comes from the active
        // settings. It changes state for the whole process, not just the returned options.
        platform::Settings::setActive(*loaded.settings);
    }
    if (o.boardId.empty()) o.boardId = platform::Settings::active().get("leaderboard_world_scores_ranking");
    return o;
}

std::string refusal(const Options& o) {
    if (!isLoopback(o.bind) && !o.behindProxy && (o.cert.empty() || o.key.empty()))
        return "refusing to listen on " + o.bind +
               " in plain HTTP: put the server behind a TLS proxy (--behind-proxy) or give --cert and --key";
    if (o.cert.empty() != o.key.empty()) return "--cert and --key go together";
    if (o.port > 65535) return "--port must be below 65536";
    // The verifier is created only to learn whether the name is known, and is dropped at once.
    if (!makeVerifier(o.verifier)) return "this build has no verifier named '" + o.verifier + "'";
    return {};
}

// Carries only what is listed here; anything else takes its default in the worker, so a new option
// that workers depend on must be added. Doubles are written with six decimals, 30 as "30.000000",
// which the number setter reads back.
std::vector<std::string> workerArguments(const Options& o) {
    std::vector<std::string> args = {"--worker",
                                     "--verifier",
                                     o.verifier,
                                     "--lease-seconds",
                                     std::to_string(o.leaseSeconds),
                                     "--max-attempts",
                                     std::to_string(o.maxAttempts),
                                     "--poll-ms",
                                     std::to_string(o.pollMillis),
                                     "--slow-motion-tolerance",
                                     std::to_string(o.slowMotionTolerance)};
    // With PostgreSQL no storage option is written, as the URL can hold a password and arguments
    // show in the process list. The worker's own parseOptions() then takes the URL from
    // HOPLINE_SERVER_DB in its environment.
    if (o.db.empty()) args.insert(args.end(), {"--data", o.data});
    if (!o.gameSettings.empty()) args.insert(args.end(), {"--game-settings", o.gameSettings});
    for (const std::string& id : o.buildIds)
        args.insert(args.end(), {"--build-id", id});
    return args;
}

} // namespace server
