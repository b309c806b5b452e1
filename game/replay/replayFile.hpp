#pragma once
// A replay: everything needed to step one run again bit for bit (the build, the seed, the clocks
// and saved values the run started from, every frame's step, every input at its frame) and what
// the run came to, with checksums of the simulation along the way. The byte form is documented
// in the README ("Replays"); encode and decode are its only writers and readers.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A value's bits as another type of the same size (the browser build's library has no
// std::bit_cast).
template <class To, class From>
To bitsAs(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

struct ReplaySavedValue {
    std::string key;
    bool isString = false;
    std::int32_t intValue = 0;
    std::string stringValue;
};

// One input or outside happening, applied just before its frame's tick.
struct ReplayEvent {
    enum class Kind : std::uint8_t {
        touchDown = 0,
        touchMove = 1,
        touchUp = 2,
        touchCancel = 3,
        keyDown = 4,
        focusLost = 5,
        focusGained = 6,
        screenSize = 7,     // a, b: width and height in pixels
        command = 8,        // a: a RunCommand (a call made from outside the frame)
        advertReady = 9,    // a: placement (0 interstitial, 1 rewarded), b: 1 ready / 0 not
        advertStarted = 10, // a: placement
        advertError = 11,
        advertFinished = 12, // a: placement, b: AdvertResult
        countdownsHeld = 13, // a: 1 held / 0 let go (Time::holdCountdowns)
    };
    static constexpr std::uint8_t kindCount = 14;
    std::uint32_t frame = 0;
    Kind kind = Kind::touchDown;
    std::int32_t finger = 0;
    // Touches: screen pixels (origin bottom-left), in eighths of a pixel.
    std::int32_t x8 = 0;
    std::int32_t y8 = 0;
    std::int32_t a = 0; // keyDown: the key; others as listed above
    std::int32_t b = 0;
};

enum class ReplayOutcome : std::uint8_t {
    fall = 0,       // the ball missed every box
    obstacle = 1,   // a lethal contact
    leftTheRun = 2, // home or a new run before the game-end menu
    unfinished = 3, // the program ended during the run
};
const char* replayOutcomeName(ReplayOutcome outcome);

struct Replay {
    static constexpr std::uint16_t formatVersion = 1;
    // Limits every reader enforces: a file or a run beyond them is refused before anything is
    // allocated for it.
    static constexpr std::size_t maxFileBytes = 256 * 1024;
    static constexpr std::uint32_t maxFrames = 60u * 60u * 240u; // an hour at 240 Hz
    static constexpr double maxSeconds = 3600.0;
    static constexpr std::uint32_t maxEvents = 200000;
    static constexpr std::uint32_t maxSavedValues = 64;
    static constexpr std::size_t maxTextBytes = 256;
    static constexpr std::uint32_t checksumInterval = 60;

    std::string buildId;
    std::uint64_t seed = 0;
    // The clocks between frames when the run began (see Engine::ClockState).
    double time = 0;
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1.f;
    double fixedAccumulator = 0;
    std::int32_t screenWidth = 1080;
    std::int32_t screenHeight = 1920;
    // The process-wide flags a run reads (bit order: see replayRecorder.cpp's processFlags).
    std::uint32_t flags = 0;
    std::vector<ReplaySavedValue> savedValues;

    // Every frame's step as the engine took it (its unscaled delta).
    std::vector<float> steps;
    std::vector<ReplayEvent> events; // by frame, in the order they happened
    // checksums[i]: the simulation after frame (i + 1) * checksumInterval - 1.
    std::vector<std::uint32_t> checksums;

    // What the run came to.
    std::int64_t score = 0;
    std::int64_t coins = 0;
    std::int32_t continues = 0;
    ReplayOutcome outcome = ReplayOutcome::unfinished;

    double gameSeconds() const; // the sum of the steps
};

std::vector<std::uint8_t> encodeReplay(const Replay& replay);

struct ReplayReadResult {
    enum class Status { ok, bad, newerVersion };
    Status status = Status::bad;
    std::string error; // one line, empty when ok
    Replay replay;
};
// Reads untrusted bytes: every length, count and value is checked against the file's size and
// the limits above before use.
ReplayReadResult decodeReplay(std::span<const std::uint8_t> bytes);

// The id this build writes into its replays (generated from the sources at build time); a replay
// made by another build cannot be stepped again here.
std::string_view currentBuildId();

} // namespace game
