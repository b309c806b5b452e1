#pragma once
// A stand-in replay format for the server's tests and load bench, so they need no game build:
//
//   hopline-test-replay 1
//   seed 1234
//   build test-build
//   score 42
//   inputs 5937...
//
// "Replaying" it adds up the input digits: that sum is the run's score, each '9' is a coin, and
// each input is one frame at 60 frames a second. A file whose recorded score is not that sum
// (edited inputs or an edited score) diverges. Two inputs act on the worker itself, to test
// what the pool survives: 'c' crashes the process, 's' sleeps a second.

#include "server/verifier.hpp"

#include <optional>
#include <string>

namespace server {

struct TestRun {
    std::uint64_t seed = 0;
    std::string buildId = "test-build";
    std::string inputs;
    // The recorded score; by default the honest one.
    std::optional<std::int64_t> score;
};
std::int64_t testReplayScore(const std::string& inputs);
std::string writeTestReplay(const TestRun& run);

class TestVerifier : public Verifier {
  public:
    Verdict verify(std::span<const std::uint8_t> replay) override;
    std::string buildId() const override { return {}; }
};

} // namespace server
