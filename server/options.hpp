#pragma once
// hopline-server's command line. Every limit the server enforces is here with its default.

#include <optional>
#include <string>
#include <vector>

namespace server {

struct Options {
    // Storage: a directory for SQLite (the default, ./hopline-data) or a PostgreSQL URL.
    std::string data = "hopline-data";
    std::string db;
    // Where to listen. Anything but loopback needs --behind-proxy (TLS is the proxy's) or a certificate.
    std::string bind = "127.0.0.1";
    int port = 8787; // 0: any free port, printed
    bool behindProxy = false;
    std::string cert, key;
    // The HTTP library gives each open connection a thread while it lasts (kept alive up to 2 s
    // idle), so this bounds the clients served at once; a reverse proxy in front pools them.
    int threads = 32;
    int dbConnections = 8;
    // Verification.
    int workers = 2;
    std::string verifier;              // default: the first of verifierNames()
    std::vector<std::string> buildIds; // builds whose replays count, besides the verifier's own
    double leaseSeconds = 30;          // a claimed run returns to the queue after this
    int maxAttempts = 3;               // then a run that keeps killing its worker is rejected
    double slowMotionTolerance = 2.0;  // seconds
    int pollMillis = 5;                // how often an idle worker looks for a run (one indexed read)
    // Players, tickets and boards.
    std::string gameSettings; // the published game's settings file: its board and achievement identifiers
    std::string boardId;      // default: the game's leaderboard_world_scores_ranking setting
    std::vector<std::string> corsOrigins = {"http://localhost:8080", "http://127.0.0.1:8080"};
    double ticketTtlHours = 24 * 7;
    // Retention: runs that are no board's best are deleted this long after their verdict.
    double keepReplaysDays = 30;
    double sweepMinutes = 60;
    int ticketsAhead = 5;
    double transferCodeMinutes = 15;
    int boardTopMax = 100;
    int boardAroundMax = 10;
    double submitWaitMaxSeconds = 10;
    // Limits.
    std::size_t maxBodyBytes = 512 * 1024;
    std::size_t maxReplayBytes = 256 * 1024;
    double readTimeoutSeconds = 5;
    double addressRate = 20; // requests a second from one address, bursts of 4x
    double playerRate = 10;  // requests a second from one player, bursts of 4x
    double signUpRate = 0.2; // new players a second from one address, bursts of 10
    // Modes.
    bool worker = false;                // this process is a verifier worker (the server starts them)
    std::optional<long long> seedBoard; // fill the all-time board with this many players, then exit
    std::string portFile;               // write the port here once listening
};

// nullopt and a message on stderr for a bad command line; `--help` prints usage and exits.
std::optional<Options> parseOptions(int argc, char** argv);
// The worker's command line: the parent's storage and verification options.
std::vector<std::string> workerArguments(const Options& options);
bool isLoopback(const std::string& address);
// Why these options must not run, or empty.
std::string refusal(const Options& options);

} // namespace server
