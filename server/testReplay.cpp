/*
 * Writes and checks the small text replays. The writer and the verifier share one scoring
 * function, so a replay written without an explicit score agrees with its own inputs. Verification
 * parses the fields, acts out the inputs, then compares the recorded score with the recomputed
 * one.
 */
#include "server/testReplay.hpp"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace server {

std::int64_t testReplayScore(const std::string& inputs) {
    std::int64_t sum = 0;
    for (char c : inputs)
        if (c >= '0' && c <= '9') sum += c - '0';
    return sum;
}

std::string writeTestReplay(const TestRun& run) {
    std::ostringstream out;
    // An explicit score is written as given, even when it disagrees with the inputs, which yields
    // a diverging replay.
    out << "hopline-test-replay 1\nseed " << run.seed << "\nbuild " << run.buildId << "\nscore "
        << run.score.value_or(testReplayScore(run.inputs)) << "\ninputs " << run.inputs << "\n";
    return out.str();
}

Verdict TestVerifier::verify(std::span<const std::uint8_t> replay) {
    // The kind starts as badFile, so the early returns below set only the reason.
    Verdict verdict;
    std::istringstream in(std::string(replay.begin(), replay.end()));
    std::string magic, version, key;
    if (!(in >> magic >> version) || magic != "hopline-test-replay" || version != "1") {
        verdict.reason = "not a test replay";
        return verdict;
    }
    std::int64_t recorded = -1;
    std::string inputs;
    bool haveSeed = false, haveBuild = false, haveScore = false, haveInputs = false;
    // Fields may come in any order. Values end at white space, so empty inputs at the end of the
    // file count as a missing field.
    while (in >> key) {
        if (key == "seed")
            haveSeed = static_cast<bool>(in >> verdict.seed);
        else if (key == "build")
            haveBuild = static_cast<bool>(in >> verdict.buildId);
        else if (key == "score")
            haveScore = static_cast<bool>(in >> recorded);
        else if (key == "inputs")
            haveInputs = static_cast<bool>(in >> inputs);
        else {
            verdict.reason = "unknown field " + key;
            return verdict;
        }
    }
    if (!haveSeed || !haveBuild || !haveScore || !haveInputs) {
        verdict.reason = "a field is missing";
        return verdict;
    }
    std::int64_t coins = 0;
    for (char c : inputs) {
        if (c == 'c') std::abort();
        if (c == 's') std::this_thread::sleep_for(std::chrono::seconds(1));
        if (c == '9') ++coins;
    }
    // Inputs 5937 give score 24, one coin and 4 frames; an 's' is also a frame but adds no score.
    verdict.score = testReplayScore(inputs);
    verdict.coins = coins;
    verdict.frames = static_cast<std::uint32_t>(inputs.size());
    verdict.gameSeconds = verdict.frames / 60.0;
    verdict.outcome = "game over";
    if (recorded != verdict.score) {
        verdict.kind = VerdictKind::diverged;
        verdict.reason = "the replay reached " + std::to_string(verdict.score) + ", the file records " +
                         std::to_string(recorded);
        return verdict;
    }
    verdict.kind = VerdictKind::consistent;
    return verdict;
}

} // namespace server
