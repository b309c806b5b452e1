#pragma once
// Stepping a replay again with nothing but the game: no window, sound, clock, data directory or
// network. `hopline --verify FILE` prints its verdict; the leaderboard's workers call it on runs
// sent to them.

#include "game/replay/replayFile.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {
struct Options;
}

namespace game {

enum class ReplayVerdictKind { Consistent = 0, Diverged = 1, BadFile = 2 }; // = the exit codes of --verify

struct ReplayVerdict {
    ReplayVerdictKind kind = ReplayVerdictKind::BadFile;
    std::string reason; // one line for the player/log; empty when consistent
    std::uint64_t seed = 0;
    std::string buildId;
    std::int64_t score = 0;
    std::int64_t coins = 0; // iCoins collected in the run
    std::uint32_t frames = 0;
    double gameSeconds = 0; // the run's own game time (sum of its frame steps)
    std::string outcome;    // short word(s): how the run ended
    std::int32_t continues = 0;
    // The first frame whose state checksum differs from the recorded one (Diverged), else -1.
    std::int64_t divergedAtFrame = -1;
};

// Re-simulates the replay with no window, sound, clock or data directory. Callable many times in
// one process (each call starts from clean process-wide state); need not be thread-safe. Must not
// be called while another engine is live in the process (the game's own, say).
ReplayVerdict verifyReplay(std::span<const std::uint8_t> file);

// The verdict as `hopline --verify` prints it (one or two lines).
std::string describeVerdict(const ReplayVerdict& verdict);
// hopline --verify FILE: prints the verdict and returns its exit code.
int verifyReplayFile(const platform::Options& options);

} // namespace game
