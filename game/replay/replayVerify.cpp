/*
 * Plays a replay again on an engine of its own and reports whether the run comes out as the file
 * says. verifyReplay() refuses a file it cannot use, then simulate() sets up process-wide state,
 * builds the game scene and, frame by frame, applies the recorded events, ticks by the recorded
 * step and compares checksums. The order of these steps follows the recorder's, since a checksum
 * taken one frame off would count as a divergence. The first difference ends the simulation, and
 * the verdict it fills becomes both the printed text and the returned code.
 */
#include "game/replay/replayVerify.hpp"

#include "game/replay/replayAdverts.hpp"
#include "game/replay/replayDisk.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/replayRecorder.hpp"
#include "game/replay/runWatch.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/store/memoryStore.hpp"

#include <cstdio>
#include <memory>

namespace game {
namespace {

std::string frameAndSecond(const Replay& r, std::size_t frame) {
    double seconds = 0;
    // The frame's own step is included: with steps of 0.5 s, frame 1 is reported as 1.00 s. A
    // frame past the end gives the whole length.
    for (std::size_t i = 0; i <= frame && i < r.steps.size(); ++i)
        seconds += double(r.steps[i]);
    char text[64];
    std::snprintf(text, sizeof text, "frame %zu (%.2f s into the run)", frame, seconds);
    return text;
}

// Watches the verifier's engine as the recorder watches the player's: the run scene's build
// gets the replay's seed and clocks, and a scene load away from it ends the run.
class VerifierModule : public platform::EngineModule {
  public:
    VerifierModule(platform::Engine& engine, const Replay& replay, RunWatch& watch)
        : engine_(engine), replay_(replay), watch_(watch) {}
    void sceneBuilding(std::string_view name) override {
        // Scenes built before the run scene are ignored, and the run starts once: a second build
        // of any scene, the run scene included, counts as leaving.
        if (!runBuilt_ && name == gameSceneName) {
            runBuilt_ = true;
            startLikeTheRecording(replay_, engine_);
            return;
        }
        if (runBuilt_ && !left_) {
            left_ = true;
            watch_.leaving();
            // This matches the checksum the recorder takes on leaving. The frame now running is
            // not in framesDone, hence the added 1: with 120 steps the test needs framesDone to be
            // 119, and 120 to be a multiple of the interval.
            if (framesDone + 1 == replay_.steps.size() && (framesDone + 1) % Replay::checksumInterval == 0)
                leavingChecksum = simulationChecksum();
        }
    }
    bool left() const { return left_; }
    std::size_t framesDone = 0; // frames finished before the one running
    std::optional<std::uint32_t> leavingChecksum;

  private:
    platform::Engine& engine_;
    const Replay& replay_;
    RunWatch& watch_;
    bool runBuilt_ = false;
    bool left_ = false;
};

// The process-wide state a verification sets up and leaves behind clean, whatever happens.
class VerifierEnvironment {
  public:
    explicit VerifierEnvironment(const Replay& replay) {
        platform::Log::clear();
        platform::Input::reset();
        platform::Input::setEventTap({});
        fillStore(store_, replay);
        platform::Store::setActive(&store_);
        platform::Settings::setActive(platform::Settings());
        platform::Services::setAdverts(&adverts_);
        platform::Services::setGamesService(nullptr);
        platform::Services::setRemoteSettings(nullptr);
        restoreProcessFlags(replay.flags);
    }
    ~VerifierEnvironment() {
        // The active store and advert service are members of this object, so they are taken out of
        // use before it dies.
        platform::Services::setAdverts(nullptr);
        platform::Store::setActive(nullptr);
        platform::Input::reset();
        restoreProcessFlags(16u); // the flags' first values: only leaving is allowed
        platform::Log::clear();
    }
    ReplayAdverts& adverts() { return adverts_; }

  private:
    platform::MemoryStore store_;
    ReplayAdverts adverts_;
};

void simulate(const Replay& replay, ReplayVerdict& verdict) {
    // Declared first and so destroyed last: the host goes while the store and adverts are still in
    // place.
    VerifierEnvironment environment(replay);
    platform::HostConfig config;
    config.seed = replay.seed;
    config.outputUnused = true;
    config.screenSize = {replay.screenWidth, replay.screenHeight};
    platform::EngineHost host(config);
    registerScenes(host.engine());
    RunWatch watch;
    VerifierModule module(host.engine(), replay, watch);
    host.engine().addModule(&module);
    // The module has to be joined by now, because building the scene is what hands the replay's
    // seed and clocks to the engine. The watch begins only once the scene exists, as in the
    // recorder.
    host.engine().loadSceneNow(gameSceneName);
    watch.begin();

    auto* screen = dynamic_cast<platform::NullRenderDevice*>(&host.renderDevice());
    std::size_t next = 0;
    const std::size_t frames = replay.steps.size();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // The cursor only moves forward, so events must be in frame order, as the recorder appends
        // them. The events of a frame are applied before its tick.
        for (; next < replay.events.size() && replay.events[next].frame == frame; ++next) {
            const ReplayEvent& e = replay.events[next];
            using Kind = ReplayEvent::Kind;
            switch (e.kind) {
            case Kind::screenSize:
                if (screen) screen->setDrawableSize({std::max(1, e.a), std::max(1, e.b)});
                break;
            case Kind::command:
                // An earlier event of the same frame may already have left the run, and then there
                // is none to command.
                if (e.a < runCommandCount && !module.left()) performRunCommand(RunCommand(e.a));
                break;
            case Kind::advertReady:
            case Kind::advertStarted:
            case Kind::advertError:
            case Kind::advertFinished:
                environment.adverts().replay(e);
                break;
            case Kind::countdownsHeld:
                platform::Time::holdCountdowns(e.a != 0);
                break;
            default:
                platform::Input::pushEvent(inputEventOf(e));
                break;
            }
        }
        // Set before the tick, since sceneBuilding() may run inside it and reads this.
        module.framesDone = frame;
        host.tick(replay.steps[frame]);
        const bool checksumDue = (frame + 1) % Replay::checksumInterval == 0;
        // A run that was left is not observed any more, and the recorder stops at the frame that
        // leaves, so this must be the replay's last one.
        if (module.left()) {
            if (frame + 1 != frames) {
                verdict.kind = ReplayVerdictKind::Diverged;
                verdict.divergedAtFrame = std::int64_t(frame);
                verdict.reason = "diverged: the run was left at " + frameAndSecond(replay, frame) +
                                 ", but the replay goes on to frame " + std::to_string(frames - 1);
                return;
            }
            // An empty leavingChecksum compares unequal to any number and so also counts as a
            // difference.
            if (checksumDue && module.leavingChecksum != replay.checksums.back()) {
                verdict.kind = ReplayVerdictKind::Diverged;
                verdict.divergedAtFrame = std::int64_t(frame);
                verdict.reason = "diverged: the state differs at " + frameAndSecond(replay, frame);
                return;
            }
            break;
        }
        watch.observe();
        // The replay must hold a checksum for each full interval. For an interval of n, frame 2n -
        // 1 completes the second one and is compared with index 1.
        if (checksumDue &&
            simulationChecksum() != replay.checksums[(frame + 1) / Replay::checksumInterval - 1]) {
            verdict.kind = ReplayVerdictKind::Diverged;
            verdict.divergedAtFrame = std::int64_t(frame);
            verdict.reason = "diverged: the state differs at " + frameAndSecond(replay, frame);
            return;
        }
        // The recorder finishes in the frame where the run ends, so a replay with more frames
        // after it does not match this run.
        if (watch.ended() && frame + 1 != frames) {
            verdict.kind = ReplayVerdictKind::Diverged;
            verdict.divergedAtFrame = std::int64_t(frame);
            verdict.reason = "diverged: the run ended at " + frameAndSecond(replay, frame) +
                             ", but the replay goes on to frame " + std::to_string(frames - 1);
            return;
        }
    }
    verdict.score = watch.score();
    verdict.coins = watch.coins();
    verdict.continues = watch.continues();
    // Running out of steps with the run still going is a valid result, matching a replay cut off
    // while being played.
    const ReplayOutcome outcome = watch.ended() ? watch.outcome() : ReplayOutcome::unfinished;
    verdict.outcome = replayOutcomeName(outcome);
    std::string mismatch;
    // Only the first difference found is named, the outcome before the numbers.
    if (outcome != replay.outcome)
        mismatch = std::string("the run ") + replayOutcomeName(outcome) + ", the replay says it " +
                   replayOutcomeName(replay.outcome);
    else if (verdict.score != replay.score)
        mismatch =
            "score " + std::to_string(verdict.score) + ", the replay says " + std::to_string(replay.score);
    else if (verdict.coins != replay.coins)
        mismatch =
            "iCoins " + std::to_string(verdict.coins) + ", the replay says " + std::to_string(replay.coins);
    else if (verdict.continues != replay.continues)
        mismatch = "continues " + std::to_string(verdict.continues) + ", the replay says " +
                   std::to_string(replay.continues);
    if (!mismatch.empty()) {
        verdict.kind = ReplayVerdictKind::Diverged;
        // All frames ran, so the last is given: 599 of 600, or 0 for a replay without steps.
        verdict.divergedAtFrame = std::int64_t(frames ? frames - 1 : 0);
        verdict.reason = "diverged: " + mismatch;
        return;
    }
    verdict.kind = ReplayVerdictKind::Consistent;
}

} // namespace

ReplayVerdict verifyReplay(std::span<const std::uint8_t> file) {
    ReplayVerdict verdict;
    ReplayReadResult read = decodeReplay(file);
    if (read.status != ReplayReadResult::Status::ok) {
        verdict.kind = ReplayVerdictKind::BadFile;
        verdict.reason = "not a replay this game can play: " + read.error;
        return verdict;
    }
    const Replay& replay = read.replay;
    // Filled in before the next checks, so a refused file still reports what it claims; simulate()
    // replaces the outcome once the replay has run to its end.
    verdict.seed = replay.seed;
    verdict.buildId = replay.buildId;
    verdict.frames = std::uint32_t(replay.steps.size());
    verdict.gameSeconds = replay.gameSeconds();
    verdict.outcome = replayOutcomeName(replay.outcome);
    if (replay.buildId != currentBuildId()) {
        verdict.kind = ReplayVerdictKind::BadFile;
        verdict.reason = "made by another build of the game (" + replay.buildId + "; this is " +
                         std::string(currentBuildId()) + ")";
        return verdict;
    }
    // The simulation replaces the process's store, services and flags, which a running game would
    // be using.
    if (platform::Engine::currentOrNull()) {
        verdict.kind = ReplayVerdictKind::BadFile;
        verdict.reason = "cannot verify while the game is running in this process";
        return verdict;
    }
    simulate(replay, verdict);
    return verdict;
}

std::string describeVerdict(const ReplayVerdict& v) {
    if (v.kind == ReplayVerdictKind::BadFile) return "replay: " + v.reason + "\n";
    char line[256];
    // A line longer than 255 characters is cut short. The temporary string for the continues lives
    // until the call returns.
    std::snprintf(line, sizeof line, "replay: seed %llu, score %lld, iCoins %lld, %u frames (%.2f s), %s%s\n",
                  static_cast<unsigned long long>(v.seed), static_cast<long long>(v.score),
                  static_cast<long long>(v.coins), v.frames, v.gameSeconds, v.outcome.c_str(),
                  v.continues ? (", " + std::to_string(v.continues) + " continues").c_str() : "");
    std::string text = line;
    text += v.kind == ReplayVerdictKind::Consistent ? "replay: consistent\n" : "replay: " + v.reason + "\n";
    return text;
}

int verifyReplayFile(const platform::Options& options) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readReplayFile(options.verify, bytes, error)) {
        std::fprintf(stdout, "replay: %s\n", error.c_str());
        // An unreadable file returns the same code as a file that is no replay.
        return int(ReplayVerdictKind::BadFile);
    }
    const ReplayVerdict verdict = verifyReplay(bytes);
    // Plain stdio: a stream here would bring iostreams and their locales into the browser's build.
    std::fputs(describeVerdict(verdict).c_str(), stdout);
    return int(verdict.kind);
}

} // namespace game
