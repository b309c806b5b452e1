#pragma once
// A player for tests, benchmarks and soak runs (not part of the game's UI). Before each frame it
// looks at the running "GameScene" as a good player would: it reads the group the ball is flying
// to, and when the box under the flight's end is missing or carries a box obstacle it presses
// toward the other box through the ball's own steering calls, a little after the flight starts.
// With a set probability it misses such a press on purpose. It reads the tutorial's panels and
// closes them, lets the continuation offer run out (so runs end by real losses), records each
// run and replays at each game end.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace game {

class BallBounceController;
class BoxGroup;
class RunManager;
class ScoreCounter;
class TutorialManager;

class Autoplayer {
  public:
    enum class Loss { fall, obstacle, stuck };
    struct Run {
        int score = 0;
        int iCoins = 0; // picked up in this run
        int continues = 0;
        int powerUps = 0;
        int flightsWithNoWay = 0; // flights to a group with no box a player could land on
        Loss loss = Loss::fall;
    };
    struct Config {
        uint64_t seed = 1;
        double missProbability = 0.02; // per press a flight needs
        bool closeTutorialPanels = true;
        bool replay = true;
        float tutorialReadingSeconds = 0.4f; // real time a panel stays up before it is closed
        float stuckAfterSeconds = 30.f;      // real time with no landing and no change of state
        // When set, each press goes here (true: to the left) instead of to the ball's steering
        // calls: a benchmark turns them into touches on the screen, as a player's would be.
        std::function<void(bool toLeft)> press;
    };

    explicit Autoplayer(Config config);

    // Acts for the coming frame. Call once before each engine tick.
    void beforeFrame();

    const std::vector<Run>& runs() const { return runs_; }
    // In the run being played: flights so far to a group with no box to land on.
    int flightsWithNoWay() const { return flightsWithNoWay_; }
    // Called once per finished run, in order.
    std::function<void(const Run&)> onRunFinished;

    static const char* lossName(Loss loss);
    static std::string describe(const Run& run);

  private:
    bool findScene();
    void watchRun(RunManager& manager, BallBounceController& ball, const ScoreCounter& counter);
    void steer(BallBounceController& ball);
    void handleTutorial();
    void finishRun(Loss loss);
    BoxGroup* groupAt(float z, const BallBounceController& ball) const;

    Config config_;
    std::mt19937_64 dice_;
    std::vector<Run> runs_;

    Ref<RunManager> manager_;
    Ref<BallBounceController> ball_;
    Ref<ScoreCounter> counter_;
    Ref<TutorialManager> tutorial_;
    Ref<GameObject> gameEndMenu_;

    // The run being watched.
    bool runRecorded_ = false;
    bool lossSeen_ = false;
    bool wasPlaying_ = false;
    bool seenPlaying_ = false;
    bool wasPoweredUp_ = false;
    Loss loss_ = Loss::fall;
    int iCoinsAtStart_ = 0;
    int continues_ = 0;
    int powerUps_ = 0;
    float idleSeconds_ = 0.f;
    float tutorialShownSeconds_ = 0.f;
    int lastScore_ = 0;
    // The flight being steered (by the z of its end) and what was decided for it.
    float flightEndZ_ = -1.f;
    float reactAtProgress_ = 0.f;
    bool missThisFlight_ = false;
    bool missDrawn_ = false;
    bool noWaySeen_ = false;
    bool pressSent_ = false;
    int flightsWithNoWay_ = 0;
};

} // namespace game
