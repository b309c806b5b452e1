#pragma once
// Records every run as a replay. It joins the engine as a module: when the run scene is about
// to be built it seeds the run (a seed chosen by the caller, or one drawn from the engine's
// generator) and notes what the run starts from; then it keeps each frame's step, every input
// pushed to the engine and every call made on the run from outside the frame, with a checksum
// of the simulation every so many frames; when the run ends (the game-end menu, leaving the run,
// the program ending) it hands the finished replay to `runFinished`.
//
//   recorder.setNextRunSeed(ticketSeed);         // the next run plays this seed
//   recorder.runFinished.add(this, [](const RecordedRun& run) { upload(run.bytes); });

#include "game/prelude.hpp"
#include "game/replay/replayAdverts.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/runWatch.hpp"
#include "platform/core/core.hpp"
#include "platform/store/store.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

struct RecordedRun {
    std::vector<std::uint8_t> bytes; // the replay file
    std::uint64_t seed = 0;
    std::int64_t score = 0;
    std::int64_t coins = 0;
    std::uint32_t frames = 0;
    double gameSeconds = 0;
    ReplayOutcome outcome = ReplayOutcome::unfinished;
};

// The saved values a run may read, present ones only.
std::vector<ReplaySavedValue> captureSavedValues(const platform::Store& store);

class ReplayRecorder : public platform::EngineModule {
  public:
    // Joins `engine` and taps its input; puts itself in front of the installed advertising service.
    explicit ReplayRecorder(platform::Engine& engine);
    // A run still being recorded is finished as unfinished.
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The recorder of this process, or null.
    static ReplayRecorder* live();

    // The seed of the next run scene built (once; later runs draw their own again).
    void setNextRunSeed(std::uint64_t seed) { nextSeed_ = seed; }
    // Raised once per run, after its last frame (or when the recorder goes away mid-run).
    platform::Event<const RecordedRun&> runFinished;

    bool recording() const { return recording_; }
    // While suspended (a film is being watched) no run is recorded and the input tap is the
    // film's; resuming takes the tap back.
    void setSuspended(bool suspended);
    void recordCommand(RunCommand command);

    void frameStarted() override;
    void frameEnded() override;
    void sceneBuilding(std::string_view name) override;
    void sceneLoaded() override;

  private:
    void note(ReplayEvent::Kind kind, std::int32_t a, std::int32_t b);
    void noteAt(std::uint32_t frame, ReplayEvent::Kind kind, std::int32_t a, std::int32_t b);
    std::uint32_t nextFrame() const;
    void installTap();
    void begin();
    void finish();

    platform::Engine& engine_;
    std::unique_ptr<ReplayAdverts> adverts_;
    platform::Adverts* realAdverts_ = nullptr;
    std::optional<std::uint64_t> nextSeed_;
    bool recording_ = false;
    bool suspended_ = false;
    bool awaitingFirstFrame_ = false;
    std::uint32_t frames_ = 0; // frames of the run started so far
    double seconds_ = 0;       // the sum of their steps
    glm::ivec2 screen_{0, 0};
    bool countdownsHeld_ = false;
    Replay replay_;
    RunWatch watch_;
};

} // namespace game
