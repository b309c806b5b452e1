#pragma once
// What the server learns from replaying a run: the verifier plays the replay's inputs again from
// its seed, headless, and says whether it reached the score the file records. The game's own
// replay check is one verifier (gameVerifier.cpp, built when the game provides it); the tests and
// the load bench use a stand-in that reads a small text format of their own (testReplay.hpp).
//
// A verifier runs in a worker process of its own, one replay at a time: the game's engine keeps
// process-wide state, and a replay that crashes it takes down only that worker.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace server {

enum class VerdictKind { consistent = 0, diverged = 1, badFile = 2 };

struct Verdict {
    VerdictKind kind = VerdictKind::badFile;
    std::string reason;
    std::uint64_t seed = 0;
    std::string buildId;
    std::int64_t score = 0;
    std::int64_t coins = 0;
    std::uint32_t frames = 0;
    double gameSeconds = 0;
    std::string outcome;
};

class Verifier {
  public:
    virtual ~Verifier() = default;
    virtual Verdict verify(std::span<const std::uint8_t> replay) = 0;
    // The build whose replays this verifier can play; empty when it plays none in particular.
    virtual std::string buildId() const = 0;
};

// "game" (when this build links the game) or "test"; nullptr for an unknown or unbuilt name.
std::unique_ptr<Verifier> makeVerifier(const std::string& name);
// The names makeVerifier knows in this build, the default first.
std::vector<std::string> verifierNames();

} // namespace server
