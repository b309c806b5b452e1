/*
 * Collects a run while it is played and hands it out encoded once it stops. Building the game
 * scene starts a recording, which captures the seed, clocks, screen and saved values; from then on
 * the engine's frame callbacks add steps and checksums, while the input tap, the command listener
 * and the advert wrapper add events under the same frame numbering. Ending, leaving, suspending,
 * reaching a length limit or destroying the recorder all lead to finish(), which closes the
 * recording before it calls the listeners. A process-wide pointer lets the captureless command
 * listener find the recorder.
 */
#include "game/replay/replayRecorder.hpp"

#include "game/replay/replayFile.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace game {
namespace {

ReplayRecorder* liveRecorder = nullptr;

// The saved values a replay keeps: every key the first-run set-up writes, and the older marker
// it may remove. The run reads some of them (skin, world, control type, tutorial mode, best
// score, ...), and keeping them all costs a few dozen bytes.
constexpr std::array<std::string_view, firstRunValues.size() + 1> savedKeys = [] {
    std::array<std::string_view, firstRunValues.size() + 1> list{};
    for (size_t i = 0; i < firstRunValues.size(); ++i)
        list[i] = firstRunValues[i].key;
    list.back() = keys::newPlayerStatus;
    return list;
}();

std::int32_t eighths(float pixels) {
    const float v = std::round(pixels * 8.f);
    // The range is 16384 pixels either way, in eighths. For instance 10.3 becomes 82.4, is rounded
    // to 82 and later reads back as 10.25.
    if (!(v > -131072.f)) return -131072; // NaN too
    if (v > 131072.f) return 131072;
    return std::int32_t(v);
}

} // namespace

std::vector<ReplaySavedValue> captureSavedValues(const platform::Store& store) {
    std::vector<ReplaySavedValue> values;
    for (std::string_view key : savedKeys) {
        if (!store.hasKey(key)) continue;
        ReplaySavedValue v;
        v.key = std::string(key);
        // A key holds one kind: an integer reads as "" when asked for text, and text as 0.
        std::string text = store.getString(key);
        const std::int32_t number = store.getInt(key);
        // Neither reading tells an empty text from a zero, so such a key is kept as a non-string
        // value rather than dropped.
        if (!text.empty() || number == 0) {
            v.isString = !text.empty();
            v.stringValue = std::move(text);
        } else {
            v.intValue = number;
        }
        if (v.stringValue.size() > Replay::maxTextBytes) continue;
        values.push_back(std::move(v));
    }
    return values;
}

ReplayRecorder::ReplayRecorder(platform::Engine& engine) : engine_(engine) {
    liveRecorder = this;
    setRunCommandListener([](RunCommand command) {
        if (ReplayRecorder* recorder = ReplayRecorder::live()) recorder->recordCommand(command);
    });
    engine_.addModule(this);
    installTap();
    realAdverts_ = &platform::Services::adverts();
    adverts_ = std::make_unique<ReplayAdverts>(
        *realAdverts_, [this](ReplayEvent::Kind kind, std::int32_t a, std::int32_t b) { note(kind, a, b); });
    platform::Services::setAdverts(adverts_.get());
}

void ReplayRecorder::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    if (suspended && recording_) finish();
    suspended_ = suspended;
    if (!suspended) installTap();
}

void ReplayRecorder::installTap() {
    // The rounding applies even when nothing is recorded, so input behaves alike in and out of a
    // recording.
    Input::setEventTap([this](platform::InputEvent& event) {
        using Type = platform::InputEvent::Type;
        // Positions are kept in eighths of a pixel: the engine is given what the replay keeps.
        event.position =
            glm::vec2(float(eighths(event.position.x)) / 8.f, float(eighths(event.position.y)) / 8.f);
        if (!recording_) return true;
        ReplayEvent e;
        e.frame = nextFrame();
        switch (event.type) {
        case Type::touchDown:
            e.kind = ReplayEvent::Kind::touchDown;
            break;
        case Type::touchMove:
            e.kind = ReplayEvent::Kind::touchMove;
            break;
        case Type::touchUp:
            e.kind = ReplayEvent::Kind::touchUp;
            break;
        case Type::touchCancel:
            e.kind = ReplayEvent::Kind::touchCancel;
            break;
        case Type::keyDown:
            e.kind = ReplayEvent::Kind::keyDown;
            break;
        case Type::focusLost:
            e.kind = ReplayEvent::Kind::focusLost;
            break;
        case Type::focusGained:
            e.kind = ReplayEvent::Kind::focusGained;
            break;
        }
        e.finger = std::clamp(event.fingerId, 0, 63);
        if (e.finger != event.fingerId) return true; // no finger of a phone is numbered so
        e.x8 = eighths(event.position.x);
        e.y8 = eighths(event.position.y);
        e.a = int(event.key);
        if (replay_.events.size() < Replay::maxEvents) replay_.events.push_back(e);
        return true;
    });
}

ReplayRecorder::~ReplayRecorder() {
    // Finishing comes first, while the recorder is still joined to the engine and its members are
    // whole.
    if (recording_) finish();
    if (&platform::Services::adverts() == adverts_.get()) platform::Services::setAdverts(realAdverts_);
    // While suspended the tap belongs to the film and must not be cleared.
    if (!suspended_) Input::setEventTap({});
    engine_.removeModule(this);
    if (liveRecorder == this) {
        liveRecorder = nullptr;
        setRunCommandListener(nullptr);
    }
}

ReplayRecorder* ReplayRecorder::live() {
    return liveRecorder;
}

// frames_ already counts the running frame, hence the step back: in the third frame it is 3 and
// the index is 2, while after that frame the answer is 3.
std::uint32_t ReplayRecorder::nextFrame() const {
    // Inside a frame, what is learnt belongs to the frame running; between frames, to the next.
    return engine_.inFrame() && frames_ > 0 ? frames_ - 1 : frames_;
}

void ReplayRecorder::note(ReplayEvent::Kind kind, std::int32_t a, std::int32_t b) {
    noteAt(nextFrame(), kind, a, b);
}

void ReplayRecorder::noteAt(std::uint32_t frame, ReplayEvent::Kind kind, std::int32_t a, std::int32_t b) {
    // Once the event limit is reached, later events are dropped without notice and the recording
    // goes on.
    if (!recording_ || replay_.events.size() >= Replay::maxEvents) return;
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    e.a = a;
    e.b = b;
    replay_.events.push_back(e);
}

void ReplayRecorder::recordCommand(RunCommand command) {
    note(ReplayEvent::Kind::command, std::int32_t(command), 0);
}

void ReplayRecorder::sceneBuilding(std::string_view name) {
    if (recording_) {
        watch_.leaving();
        // Leaving during a frame means its frameEnded() will find no recording, so a checksum due
        // for that frame is taken here. The size test stops a second one: with two intervals of
        // frames done and two checksums held, nothing is added.
        if (frames_ % Replay::checksumInterval == 0 &&
            replay_.checksums.size() < frames_ / Replay::checksumInterval)
            replay_.checksums.push_back(simulationChecksum());
        finish();
    }
    // A run scene that replaces another run scene passes both steps: the old run is finished, then
    // a new one begins.
    if (name == gameSceneName && !suspended_) begin();
}

void ReplayRecorder::begin() {
    replay_ = Replay();
    replay_.buildId = std::string(currentBuildId());
    if (nextSeed_) {
        replay_.seed = *nextSeed_;
        nextSeed_.reset();
    } else {
        auto& generator = platform::Random::generator();
        const std::uint64_t high = generator.next(); // two draws, in this order on every build
        replay_.seed = (high << 32) | generator.next();
    }
    // Seeding comes after the draws above and applies to either source of the seed, so what the
    // run draws from this generator follows from the recorded number.
    platform::Random::setSeed(replay_.seed);
    const platform::Engine::ClockState clock = engine_.clockState();
    replay_.time = clock.time;
    replay_.unscaledTime = clock.unscaledTime;
    replay_.deltaTime = clock.deltaTime;
    replay_.unscaledDeltaTime = clock.unscaledDeltaTime;
    replay_.frameCount = clock.frameCount;
    replay_.timeScale = clock.timeScale;
    replay_.fixedAccumulator = clock.fixedAccumulator;
    screen_ = Input::screenSize();
    replay_.screenWidth = std::max(1, screen_.x);
    replay_.screenHeight = std::max(1, screen_.y);
    replay_.flags = captureProcessFlags();
    countdownsHeld_ = platform::Time::countdownsHeld();
    replay_.savedValues = captureSavedValues(savedState().store());
    frames_ = 0;
    seconds_ = 0;
    recording_ = true;
    // If the scene is built inside a frame, that frame's end must not count as the run's;
    // frameEnded() ignores it until a frame of the run has started.
    awaitingFirstFrame_ = true;
}

void ReplayRecorder::sceneLoaded() {
    if (recording_ && awaitingFirstFrame_) watch_.begin();
}

void ReplayRecorder::frameStarted() {
    if (!recording_) return;
    awaitingFirstFrame_ = false;
    // The total is tested before this frame's step is added, and the second of margin leaves room
    // for that step.
    if (frames_ >= Replay::maxFrames || seconds_ > Replay::maxSeconds - 1.0) {
        // Longer than any replay may be: what there is goes out as it stands.
        finish();
        return;
    }
    const glm::ivec2 screen = Input::screenSize();
    // A size with a zero side, such as a minimised window may report, is ignored and the last real
    // size stays.
    if (screen != screen_ && screen.x > 0 && screen.y > 0) {
        screen_ = screen;
        // nextFrame() steps back inside a frame, but this one is not counted yet, so its index is
        // frames_ itself.
        noteAt(frames_, ReplayEvent::Kind::screenSize, std::min(screen.x, 16384), std::min(screen.y, 16384));
    }
    if (platform::Time::countdownsHeld() != countdownsHeld_) {
        countdownsHeld_ = platform::Time::countdownsHeld();
        noteAt(frames_, ReplayEvent::Kind::countdownsHeld, countdownsHeld_ ? 1 : 0, 0);
    }
    replay_.steps.push_back(platform::Time::unscaledDeltaTime());
    seconds_ += double(replay_.steps.back());
    ++frames_;
}

void ReplayRecorder::frameEnded() {
    if (!recording_ || awaitingFirstFrame_ || frames_ == 0) return;
    watch_.observe();
    // The checksum goes in before finish(), which encodes the replay and empties it.
    if (frames_ % Replay::checksumInterval == 0) replay_.checksums.push_back(simulationChecksum());
    if (watch_.ended()) finish();
}

void ReplayRecorder::finish() {
    // Cleared first, so nothing noted from here on, by listeners included, can add to the replay.
    recording_ = false;
    replay_.score = watch_.score();
    replay_.coins = watch_.coins();
    replay_.continues = watch_.continues();
    replay_.outcome = watch_.ended() ? watch_.outcome() : ReplayOutcome::unfinished;
    RecordedRun run;
    run.seed = replay_.seed;
    run.score = replay_.score;
    run.coins = replay_.coins;
    run.frames = frames_;
    run.gameSeconds = replay_.gameSeconds();
    run.outcome = replay_.outcome;
    run.bytes = encodeReplay(replay_);
    replay_ = Replay();
    runFinished.invoke(run);
}

} // namespace game
