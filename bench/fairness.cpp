// Fairness and difficulty, measured: plays autoplayed runs headless (1/60 s frames, the null
// devices) and prints one line per run, for bench/fairness.sh to sum up. A perfect player never
// misses a press and stops at a score cap (it would play on for ever); a human-like one misses a
// share of the presses a flight needs. Each run notes the flights to a group with no box to land
// on (a layout no player could survive), its score and length in seconds of play, and the score
// and second at which the first power-up and the first obstacle lie on the ball's next group.
//
//   bench_fairness --player perfect|human --runs N [--first K] [--cap POINTS]

#include "bench/support/benchGameState.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/scoreCounter.hpp"
#include "game/world/boxGroup.hpp"
#include "platform/app/engineHost.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void playOne(int index, bool perfect, int cap) {
    const auto seed = static_cast<uint64_t>(1000 + index);
    HeadlessRun run(seed);
    Autoplayer player(
        {.seed = seed, .missProbability = perfect ? 0.0 : humanMissProbability, .replay = false});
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
        "run %d %s score %d seconds %.2f powerUp %d %.2f obstacle %d %.2f loss %s noWay %d ended %d\n", index,
        perfect ? "perfect" : "human", result ? result->score : counter->countedScore, played, powerUp.score,
        powerUp.seconds, obstacle.score, obstacle.seconds,
        result ? Autoplayer::lossName(result->loss) : "none",
        result ? result->flightsWithNoWay : player.flightsWithNoWay(), ended ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    bool perfect = true;
    int runs = 10;
    int first = 0;
    int cap = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--player")
            perfect = std::strcmp(value, "human") != 0;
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
        playOne(i, perfect, cap);
    return 0;
}
