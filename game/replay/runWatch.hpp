#pragma once
// What a recorder and a verifier both read off a run scene, the same way on both sides: when the
// run has ended and what it came to, the simulation's checksum, and the calls made on the run
// from outside the frame (the autoplayer's presses) that a replay must make again.

#include "game/prelude.hpp"
#include "game/replay/replayFile.hpp"
#include "platform/core/core.hpp"
#include "platform/input/inputEvents.hpp"
#include "platform/store/store.hpp"

#include <cstdint>

namespace game {

class BallBounceController;
class RunManager;
class ScoreCounter;

// Calls on a run from outside the frame: performed through here so a recording keeps them.
enum class RunCommand : std::uint8_t { steerLeft = 0, steerRight = 1, closeTutorial = 2 };
inline constexpr std::int32_t runCommandCount = 3;
void performRunCommand(RunCommand command);
// Told of every command performed (the live recorder keeps them); nullptr for none.
void setRunCommandListener(void (*listener)(RunCommand));

// The process-wide flags a run reads, as a replay keeps them.
std::uint32_t captureProcessFlags();
void restoreProcessFlags(std::uint32_t flags);

class RunWatch {
  public:
    // Right after the run scene is built, before its first frame.
    void begin();
    // After every frame of the run.
    void observe();
    // The scene is being replaced: a run that has not ended was left.
    void leaving();

    bool ended() const { return ended_; }
    std::int64_t score() const { return score_; }
    std::int64_t coins() const { return coins_; }
    std::int32_t continues() const { return continues_; }
    ReplayOutcome outcome() const { return outcome_; }

  private:
    Ref<RunManager> manager_;
    Ref<ScoreCounter> counter_;
    Ref<BallBounceController> ball_;
    Ref<GameObject> endMenu_;
    bool seenPlaying_ = false;
    bool wasPlaying_ = false;
    bool lossSeen_ = false;
    bool ended_ = false;
    int coinsAtStart_ = 0;
    std::int64_t score_ = 0;
    std::int64_t coins_ = 0;
    std::int32_t continues_ = 0;
    ReplayOutcome outcome_ = ReplayOutcome::unfinished;
    ReplayOutcome loss_ = ReplayOutcome::fall;
};

// What the run scene's build reads, set as the recording found it: the random generator's seed,
// the clocks and the fixed-step accumulator, the process-wide flags. Called as the scene is
// about to be built.
void startLikeTheRecording(const Replay& replay, platform::Engine& engine);
// The saved values the run started from, written into `store`.
void fillStore(platform::Store& store, const Replay& replay);
// A recorded touch, key or focus change as the engine's input event.
platform::InputEvent inputEventOf(const ReplayEvent& event);

// A hash of the simulation's state: the random generator, the clocks, the ball skin and world
// type the run shows, and the place of every
// object of the run scene (in hierarchy order, inactive ones included).
std::uint32_t simulationChecksum();

} // namespace game
