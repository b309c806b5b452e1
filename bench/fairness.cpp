// Fairness and difficulty, measured: plays autoplayed runs headless (1/60 s frames, the null
// devices) and prints one line per run, for bench/fairness.sh to sum up. A perfect player never
// misses a press and stops at a score cap (it would play on for ever); a human-like one misses a
// share of the presses a flight needs. Each run notes the flights to a group with no box to land
// on (a layout no player could survive), its score and length in seconds of play, and the score
// and second at which the first power-up and the first obstacle lie on the ball's next group.
// A third player plays as the perfect one and, now and then, presses the wrong way late in a
// flight (too late for it: the press carries into the next flight) and corrects it 110 to 230 ms
// after the landing, as players do; it counts the corrections and those the game refused.
//
//   bench_fairness --player perfect|human|timing --runs N [--first K] [--cap POINTS]

#include "bench/support/benchGameState.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/ball/ballTrack.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxGroup.hpp"
#include "game/world/landingBox.hpp"
#include "platform/app/engineHost.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace game;
constexpr float frame = 1.f / 60.f;
constexpr double humanMissProbability = 0.08; // about one needed press in twelve
constexpr int maxFramesPerRun = 60 * 60 * 30;

struct HeadlessRun {
    benchsupport::BenchGameState gameState;
    platform::EngineHost host;

    explicit HeadlessRun(uint64_t seed) : host(platform::HostConfig{.seed = seed}) {
        registerScenes(host.engine());
        host.engine().loadSceneNow(gameSceneName);
    }
};

bool carriesPowerUp(const BoxGroup& group) {
    const platform::GameObject* pickup = group.nonObstacleObject.get();
    return pickup && pickup->activeInHierarchy() && pickup->compareTag("Power up");
}
bool carriesObstacle(const BoxGroup& group) {
    const platform::GameObject* obstacle = group.obstacleGameObject.get();
    return obstacle && obstacle->activeInHierarchy();
}

struct FirstSeen {
    int score = -1;
    double seconds = -1.0;
    void note(bool seen, int atScore, double atSeconds) {
        if (!seen || score >= 0) return;
        score = atScore;
        seconds = atSeconds;
    }
};

enum class Player { perfect, human, timing };

// The late press and its correction, on top of the autoplayer's own steering.
class LateCorrections {
  public:
    static constexpr double lateShare = 0.2; // of flights
    explicit LateCorrections(uint64_t seed) : dice_(seed ^ 0x5eedu) {}
    int corrections = 0;
    int refused = 0;

    void beforeFrame(BallBounceController& ball) {
        BallTrack* track = ball.ballTrack.get();
        if (!track) return;
        const float now = platform::Time::time();
        if (!ball.canBounce) {
            landedAt_ = now;
            return;
        }
        const glm::vec3 end = track->getPoint(1.f);
        if (std::abs(end.z - flightEndZ_) > 0.5f) {
            flightEndZ_ = end.z;
            lateDrawn_ = false;
        }
        if (checkPending_) {
            checkPending_ = false;
            if ((endX(*track) > 0.f) != correctedRight_) ++refused;
        }
        if (correctAt_ >= 0.f && now >= correctAt_) {
            correctAt_ = -1.f;
            // The side this flight must end on: the other box only when this one is missing.
            const BoxGroup* group = groupAt(end.z);
            const bool landedRight = track->transform().position().x > 0.f;
            bool right = landedRight;
            if (group && !usable(group->rightBox, *group))
                right = false;
            else if (group && !usable(group->leftBox, *group))
                right = true;
            if (static_cast<double>(ball.t) >= BallBounceController::bendsCurrentFlightBefore) return;
            ++corrections;
            correctedRight_ = right;
            right ? ball.moveBallRightClicked() : ball.moveBallLeftClicked();
            checkPending_ = true;
            return;
        }
        if (!lateDrawn_ && ball.t >= 0.66f && ball.t <= 0.9f && !ball.poweredUpModeActive()) {
            lateDrawn_ = true;
            if (!std::bernoulli_distribution(lateShare)(dice_)) return;
            // Toward the side this flight does not end on: wrong for the next one, unless corrected.
            end.x > 0.f ? ball.moveBallLeftClicked() : ball.moveBallRightClicked();
            correctAt_ = -2.f; // set once the ball has landed
            lateAt_ = now;
        }
        if (correctAt_ == -2.f && landedAt_ > lateAt_) {
            correctAt_ = landedAt_ + std::uniform_real_distribution<float>(0.11f, 0.23f)(dice_);
        }
    }

  private:
    static float endX(const BallTrack& track) {
        const auto& p = track.pointsAreTransitioning() ? track.newTrackPoints : track.points;
        return track.transform().transformPoint(p[2]).x;
    }
    static bool usable(const Ref<LandingBox>& box, const BoxGroup& group) {
        const LandingBox* b = box.get();
        if (!b || !b->gameObject().activeInHierarchy()) return false;
        const platform::GameObject* obstacle = group.obstacleGameObject.get();
        return !(obstacle && obstacle->activeInHierarchy() &&
                 obstacle->transform().parent() == &b->transform());
    }
    static const BoxGroup* groupAt(float z) {
        for (const BoxGroup* g : platform::Engine::current().findObjectsOfType<BoxGroup>())
            if (std::abs(g->transform().position().z - z) < 0.5f) return g;
        return nullptr;
    }

    std::mt19937_64 dice_;
    float flightEndZ_ = -1.f;
    bool lateDrawn_ = false;
    float correctAt_ = -1.f;
    float landedAt_ = -1.f;
    float lateAt_ = -1.f;
    bool checkPending_ = false;
    bool correctedRight_ = false;
};

void playOne(int index, Player kind, int cap) {
    const auto seed = static_cast<uint64_t>(1000 + index);
    const bool perfect = kind != Player::human;
    HeadlessRun run(seed);
    Autoplayer player(
        {.seed = seed, .missProbability = perfect ? 0.0 : humanMissProbability, .replay = false});
    LateCorrections late(seed);
    platform::Engine& engine = run.host.engine();
    auto* counter = engine.findObjectOfType<ScoreCounter>();
    auto* ball = engine.findObjectOfType<BallBounceController>();
    auto* manager = engine.findObjectOfType<RunManager>();
    double played = 0.0;
    FirstSeen powerUp, obstacle;
    bool wasFlying = true;
    int frames = 0;
    for (; frames < maxFramesPerRun && player.runs().empty(); ++frames) {
        if (perfect && counter->countedScore >= cap) break;
        player.beforeFrame();
        if (kind == Player::timing) late.beforeFrame(*ball);
        run.host.tick(frame);
        if (manager->gameStarted && platform::Time::timeScale() > 0.f) played += frame;
        const bool flying = ball->canBounce;
        if (wasFlying && !flying)
            if (const BoxGroup* landed = ball->detectedBoxGroup.get())
                if (const BoxGroup* next = landed->boxGroupAfterThis.get()) {
                    powerUp.note(carriesPowerUp(*next), counter->countedScore, played);
                    obstacle.note(carriesObstacle(*next), counter->countedScore, played);
                }
        wasFlying = flying;
    }
    const bool ended = !player.runs().empty();
    const Autoplayer::Run* result = ended ? &player.runs().front() : nullptr;
    std::printf(
        "run %d %s score %d seconds %.2f powerUp %d %.2f obstacle %d %.2f loss %s corrections %d refused %d "
        "noWay %d ended %d\n",
        index,
        kind == Player::perfect ? "perfect"
        : kind == Player::human ? "human"
                                : "timing",
        result ? result->score : counter->countedScore, played, powerUp.score, powerUp.seconds,
        obstacle.score, obstacle.seconds, result ? Autoplayer::lossName(result->loss) : "none",
        late.corrections, late.refused, result ? result->flightsWithNoWay : player.flightsWithNoWay(),
        ended ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Player kind = Player::perfect;
    int runs = 10;
    int first = 0;
    int cap = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--player")
            kind = std::strcmp(value, "human") == 0    ? Player::human
                   : std::strcmp(value, "timing") == 0 ? Player::timing
                                                       : Player::perfect;
        else if (name == "--runs")
            runs = std::atoi(value);
        else if (name == "--first")
            first = std::atoi(value);
        else if (name == "--cap")
            cap = std::atoi(value);
        else {
            std::fprintf(stderr, "bench_fairness: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    for (int i = first; i < first + runs; ++i)
        playOne(i, kind, cap);
    return 0;
}
