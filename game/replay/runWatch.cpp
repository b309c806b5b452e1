/*
 * Lets a recording and its replay handle a run alike. The random seed, clocks and process-wide
 * flags are set from the Replay before the scene is built, and commands from outside the frame go
 * through one function that also tells a listener. On the built scene RunWatch begins, observes
 * after each frame and is told when the scene is left; it works by comparing each frame with the
 * one before. The checksum reduces the live state to one number, so two runs can be compared frame
 * by frame.
 */
#include "game/replay/runWatch.hpp"

#include "game/audio/soundToggle.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/home/homeManager.hpp"
#include "game/run/runManager.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxSpawner.hpp"
#include "platform/core/random.hpp"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
void (*commandListener)(RunCommand) = nullptr;
} // namespace

// There is one slot for the whole process: a new listener replaces the one before it.
void setRunCommandListener(void (*listener)(RunCommand)) {
    commandListener = listener;
}

// The listener hears of the command before it takes effect, and also when the scene has no object
// to carry it out.
void performRunCommand(RunCommand command) {
    if (commandListener) commandListener(command);
    Engine& engine = Engine::current();
    switch (command) {
    case RunCommand::steerLeft:
        if (auto* ball = engine.findObjectOfType<BallBounceController>()) ball->moveBallLeftClicked();
        break;
    case RunCommand::steerRight:
        if (auto* ball = engine.findObjectOfType<BallBounceController>()) ball->moveBallRightClicked();
        break;
    case RunCommand::closeTutorial:
        if (auto* tutorial = engine.findObjectOfType<TutorialManager>()) tutorial->hideTutorialPanels();
        break;
    }
}

// Each flag has a fixed bit, and restoreProcessFlags must use the same ones: paused with sound on
// gives 1 + 32 = 33.
std::uint32_t captureProcessFlags() {
    std::uint32_t f = 0;
    f |= RunManager::gameIsPaused ? 1u : 0u;
    f |= RunCurtain::playerHasWatchedAnAd ? 2u : 0u;
    f |= TutorialManager::tutorialModeActive ? 4u : 0u;
    f |= BoxSpawner::canSpawnBoxObstacle ? 8u : 0u;
    f |= HomeManager::allowedToQuit ? 16u : 0u;
    f |= SoundToggle::soundOn ? 32u : 0u;
    f |= platform::Time::countdownsHeld() ? 64u : 0u;
    return f;
}

// Sets all seven flags, so a clear bit turns its flag off rather than leaving the earlier value.
void restoreProcessFlags(std::uint32_t f) {
    RunManager::gameIsPaused = f & 1u;
    RunCurtain::playerHasWatchedAnAd = f & 2u;
    TutorialManager::tutorialModeActive = f & 4u;
    BoxSpawner::canSpawnBoxObstacle = f & 8u;
    HomeManager::allowedToQuit = f & 16u;
    SoundToggle::soundOn = f & 32u;
    platform::Time::holdCountdowns(f & 64u);
}

void startLikeTheRecording(const Replay& replay, platform::Engine& engine) {
    platform::Random::setSeed(replay.seed);
    platform::Engine::ClockState clock;
    clock.time = replay.time;
    clock.unscaledTime = replay.unscaledTime;
    clock.deltaTime = replay.deltaTime;
    clock.unscaledDeltaTime = replay.unscaledDeltaTime;
    clock.frameCount = replay.frameCount;
    clock.timeScale = replay.timeScale;
    // The leftover of the fixed step decides in which frame the next step falls.
    clock.fixedAccumulator = replay.fixedAccumulator;
    engine.setClockState(clock);
    restoreProcessFlags(replay.flags);
}

// Writes only the keys the replay holds; other values already in the store stay.
void fillStore(platform::Store& store, const Replay& replay) {
    for (const ReplaySavedValue& v : replay.savedValues) {
        if (v.isString)
            store.setString(v.key, v.stringValue);
        else
            store.setInt(v.key, v.intValue);
    }
}

platform::InputEvent inputEventOf(const ReplayEvent& e) {
    using Type = platform::InputEvent::Type;
    using Kind = ReplayEvent::Kind;
    platform::InputEvent event;
    switch (e.kind) {
    case Kind::touchDown:
        event.type = Type::touchDown;
        break;
    case Kind::touchMove:
        event.type = Type::touchMove;
        break;
    case Kind::touchUp:
        event.type = Type::touchUp;
        break;
    case Kind::touchCancel:
        event.type = Type::touchCancel;
        break;
    case Kind::keyDown:
        event.type = Type::keyDown;
        break;
    case Kind::focusLost:
        event.type = Type::focusLost;
        break;
    // Any kind without a case above becomes focusGained.
    default:
        event.type = Type::focusGained;
        break;
    }
    event.fingerId = e.finger;
    // Positions are kept in eighths: x8 = 100 gives 12.5.
    event.position = glm::vec2(float(e.x8) / 8.f, float(e.y8) / 8.f);
    // The range is checked before the cast, so a number below 0 or above Key::D becomes Key::None.
    event.key = e.a >= 0 && e.a <= int(platform::Key::D) ? platform::Key(e.a) : platform::Key::None;
    return event;
}

void RunWatch::begin() {
    *this = RunWatch();
    Engine& engine = Engine::current();
    manager_ = Ref<RunManager>(engine.findObjectOfType<RunManager>());
    counter_ = Ref<ScoreCounter>(engine.findObjectOfType<ScoreCounter>());
    ball_ = Ref<BallBounceController>(engine.findObjectOfType<BallBounceController>());
    if (manager_) endMenu_ = manager_->gameEndMenu;
    // The count at the start is subtracted later, so 120 at the start and 135 now reads as 15.
    if (counter_) coinsAtStart_ = counter_->iCoinCount;
}

void RunWatch::observe() {
    // Once ended, the results stay as they were.
    if (ended_) return;
    const RunManager* manager = manager_.get();
    const ScoreCounter* counter = counter_.get();
    if (!manager || !counter) return;
    const bool playing = manager->gameStarted;
    // Play seen again after a loss is a continue. Play, loss, play counts one, however many frames
    // the loss lasted.
    if (playing && lossSeen_) {
        ++continues_;
        lossSeen_ = false;
    }
    // Only the change from playing to not playing counts; a pause leaves gameStarted true. Leaving
    // from the pause menu clears it too, but loss_ becomes the outcome only once the end menu
    // shows.
    if (wasPlaying_ && !playing && !lossSeen_) {
        lossSeen_ = true;
        // A fall leaves the ball to gravity; a lethal contact stops it where it is.
        const BallBounceController* ball = ball_.get();
        const Rigidbody* body = ball ? ball->ballRigidbody.get() : nullptr;
        loss_ = body && !body->isKinematic() ? ReplayOutcome::fall : ReplayOutcome::obstacle;
    }
    wasPlaying_ = playing;
    seenPlaying_ = seenPlaying_ || playing;
    // Read before the end check, so the ending frame's values are included.
    score_ = counter->countedScore;
    coins_ = counter->iCoinCount - coinsAtStart_;
    const GameObject* end = endMenu_.get();
    // RunManager hides the end menu in its start(), so an active menu means nothing until play has
    // been seen.
    if (seenPlaying_ && end && end->activeSelf()) {
        ended_ = true;
        outcome_ = loss_;
    }
}

void RunWatch::leaving() {
    if (!ended_) {
        ended_ = true;
        outcome_ = ReplayOutcome::leftTheRun;
    }
}

namespace {

// 32-bit FNV-1a, fed low byte first by shifts, so the machine's byte order does not matter. Floats
// go in by their bits: 0.0 and -0.0 hash differently.
struct Hash {
    std::uint32_t h = 2166136261u;
    void add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 16777619u;
        }
    }
    void add(float v) { add(bitsAs<std::uint32_t>(v)); }
    void add(double v) {
        const auto bits = bitsAs<std::uint64_t>(v);
        add(std::uint32_t(bits));
        add(std::uint32_t(bits >> 32));
    }
};

bool dumpOn() {
    // Read once per process; later changes to the variable have no effect.
    static const bool on = std::getenv("HOPLINE_REPLAY_DUMP") != nullptr;
    return on;
}

// Parent first, then its children in order, so reordering siblings that differ changes the hash.
// Names go only to the dump.
void hashObject(Hash& hash, const GameObject& object) {
    const glm::vec3 p = object.transform().position();
    if (dumpOn())
        std::printf("DUMP %s %08x %08x %08x %d\n", object.name().c_str(), bitsAs<std::uint32_t>(p.x),
                    bitsAs<std::uint32_t>(p.y), bitsAs<std::uint32_t>(p.z), int(object.activeSelf()));
    hash.add(p.x);
    hash.add(p.y);
    hash.add(p.z);
    hash.add(std::uint32_t(object.activeSelf()));
    for (const Transform* child : object.transform().children())
        hashObject(hash, child->gameObject());
}

} // namespace

std::uint32_t simulationChecksum() {
    Hash hash;
    // The order of the adds is part of the result: changing it changes every checksum, and
    // recorded ones would no longer match.
    for (std::uint32_t word : platform::Random::generator().state())
        hash.add(word);
    if (dumpOn())
        std::printf("DUMP random %08x %08x time %.17g scale %g\n", platform::Random::generator().state()[0],
                    platform::Random::generator().state()[1], platform::Time::timeAsDouble(),
                    double(platform::Time::timeScale()));
    hash.add(platform::Time::timeAsDouble());
    hash.add(platform::Time::timeScale());
    // The run's looks change no number of the run, but a replay must not pass for another look.
    hash.add(std::uint32_t(savedState().currentBallSkin()));
    hash.add(std::uint32_t(savedState().currentWorldType()));
    // Not the objects kept across scene loads: a verifier has the run scene's own copies of them
    // (services, the advert wrapper), where the player's session kept its first ones.
    for (const GameObject* root : Engine::current().rootObjects())
        if (!root->isKept()) hashObject(hash, *root);
    return hash.h;
}

} // namespace game
