// Replays: how fast a run verifies (target: at least 100 times real time on one core), and how
// large replays are per minute of play (target: at most 4 KB), over 100 autoplayed runs and 20
// runs steered by touches on the screen (10 on the steering buttons, 10 by swipes), the
// autoplayer deciding when, as a player with a 2 % miss rate would.
//
//   build/bench/bench/bench_replay                          both
//   build/bench/bench/bench_replay --benchmark_filter=Verify

#include "bench/support/benchGameState.hpp"
#include "game/autoplay/autoplayer.hpp"
#include "game/replay/replayRecorder.hpp"
#include "game/replay/replayVerify.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/uiLayout.hpp"
#include "platform/ui/uiNode.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

namespace {

using namespace game;

// Plays seeded games with the autoplayer at a fixed 60 frames a second and keeps the recording of
// the first run that finishes. The steering choice sets both the saved control type and the route
// of a press: left to the autoplayer, or turned into queued touch events that enter through
// platform::Input. In each frame the autoplayer decides first, due touches follow, and the engine
// ticks last. One benchmark verifies three recordings shared between its calls; the other makes
// its own, larger set and reduces it to size figures.
enum class Steering { commands, buttons, swipes };

// Touches the autoplayer's presses become: a tap on the steering button (held 4 frames), or a
// swipe of 240 pixels over 5 frames across the middle of the screen.
class TouchSteering {
  public:
    explicit TouchSteering(Steering how) : how_(how) {}
    // Only queues events; beforeFrame delivers them. Each entry's delay counts from the entry
    // before it, so a press made while an earlier gesture is still queued plays after that gesture
    // instead of mixing with it.
    void press(bool toLeft) {
        using Type = platform::InputEvent::Type;
        const glm::vec2 screen(platform::Input::screenSize());
        if (how_ == Steering::buttons) {
            const glm::vec2 at = buttonCentre(toLeft ? "Left Button" : "Right Button", screen);
            queue_.push_back({0, {Type::touchDown, 0, at}});
            queue_.push_back({4, {Type::touchUp, 0, at}});
            return;
        }
        const glm::vec2 from = screen * glm::vec2(0.5f, 0.4f);
        const glm::vec2 to = from + glm::vec2(toLeft ? -240.f : 240.f, 12.f);
        queue_.push_back({0, {Type::touchDown, 0, from}});
        // The fifth step lands exactly on the end point, so the release one frame later adds no
        // movement. A left swipe on a screen 1080 wide goes from x 540 to 300, 48 pixels a frame.
        for (int i = 1; i <= 5; ++i)
            queue_.push_back({1, {Type::touchMove, 0, from + (to - from) * (float(i) / 5.f)}});
        queue_.push_back({1, {Type::touchUp, 0, to}});
    }
    // Before each frame: the touches due now.
    void beforeFrame() {
        if (wait_ > 0) {
            --wait_;
            return;
        }
        while (!queue_.empty()) {
            platform::Input::pushEvent(queue_.front().event);
            queue_.pop_front();
            // An entry with delay 0 goes out in this same frame. Otherwise the wait is one less
            // than the delay, because the call that finds it at zero delivers: the release of a
            // tap, delay 4, waits through three calls and goes out on the fourth.
            if (!queue_.empty() && queue_.front().framesAfter > 0) {
                wait_ = queue_.front().framesAfter - 1;
                break;
            }
        }
    }

  private:
    struct Pending {
        int framesAfter;
        platform::InputEvent event;
    };
    // Rebuilds the layout at each press, so the position matches the nodes as they are now. If no
    // node has the name, the touch lands at half the width and a tenth of the height.
    static glm::vec2 buttonCentre(std::string_view name, glm::vec2 screen) {
        platform::UiLayout::rebuild(screen);
        for (const platform::UiNode& node : platform::UiLayout::nodes())
            if (node.object && node.object->name() == name) return node.toScreen.apply(node.rect.center());
        return screen * glm::vec2(0.5f, 0.1f);
    }
    Steering how_;
    std::deque<Pending> queue_;
    int wait_ = 0;
};

RecordedRun recordRun(uint64_t seed, Steering how) {
    // Declared outside the block so that it outlives the host and the recorder whose callback
    // fills it.
    std::optional<RecordedRun> recorded;
    {
        benchsupport::BenchGameState gameState;
        // Set before the scene loads, so the game starts with the control type that matches the
        // touches it will get.
        gameState.store.setInt(keys::controlType, how == Steering::swipes ? 0 : 1);
        platform::EngineHost host(platform::HostConfig{.seed = seed});
        registerScenes(host.engine());
        ReplayRecorder recorder(host.engine());
        recorder.runFinished.add(&recorder, [&](const RecordedRun& run) {
            // Later runs are ignored; the first one also ends the frame loop below.
            if (!recorded) recorded = run;
        });
        TouchSteering touches(how);
        Autoplayer::Config config{.seed = seed, .missProbability = 0.02, .replay = false};
        if (how != Steering::commands) config.press = [&](bool toLeft) { touches.press(toLeft); };
        Autoplayer player(config);
        host.engine().loadSceneNow(gameSceneName);
        // Gives up after 108,000 frames, 30 minutes of game time; the caller then gets a default
        // RecordedRun.
        for (int frame = 0; frame < 60 * 60 * 30 && !recorded; ++frame) {
            player.beforeFrame();
            touches.beforeFrame();
            host.tick(1.f / 60.f);
        }
    }
    return recorded.value_or(RecordedRun{});
}

// Recorded on first use and kept, so repeated calls of the benchmark don't play the games again.
// The order must match the argument names registered below: commands, buttons, swipes.
const std::vector<RecordedRun>& verifySamples() {
    static const std::vector<RecordedRun> runs = [] {
        std::vector<RecordedRun> r;
        r.push_back(recordRun(21, Steering::commands));
        r.push_back(recordRun(22, Steering::buttons));
        r.push_back(recordRun(23, Steering::swipes));
        return r;
    }();
    return runs;
}

void BM_VerifyReplay(benchmark::State& state) {
    const RecordedRun& run = verifySamples()[std::size_t(state.range(0))];
    // Summed over the iterations, so the rate doesn't depend on how many there are: a 60-second
    // run verified in 0.3 seconds gives 200.
    double seconds = 0;
    for (auto _ : state) {
        const ReplayVerdict verdict = verifyReplay(run.bytes);
        if (verdict.kind != ReplayVerdictKind::Consistent) state.SkipWithError(verdict.reason.c_str());
        seconds += verdict.gameSeconds;
    }
    // Game seconds verified per second of the benchmark's clock: the factor over real time.
    state.counters["timesRealTime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["runSeconds"] = run.gameSeconds;
    state.counters["score"] = double(run.score);
}
BENCHMARK(BM_VerifyReplay)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("commands0_buttons1_swipes2")
    ->Unit(benchmark::kMillisecond);

struct SizeFigures {
    double median = 0, p95 = 0, max = 0, bytesMedian = 0, bytesMax = 0, minutesMedian = 0;
};

SizeFigures figures(const std::vector<RecordedRun>& runs) {
    std::vector<double> perMinute, bytes, minutes;
    for (const RecordedRun& run : runs) {
        const double m = run.gameSeconds / 60.0;
        // Keeps a recording without game time out of the division and out of all three lists.
        if (m <= 0) continue;
        perMinute.push_back(double(run.bytes.size()) / m);
        bytes.push_back(double(run.bytes.size()));
        minutes.push_back(m);
    }
    SizeFigures f;
    // One check covers the three lists, which grow together; an empty one would make size() - 1
    // wrap around in the lambda below.
    if (perMinute.empty()) return f;
    // Takes the list by value, so sorting leaves the caller's order alone. Picks the nearest rank
    // without interpolating: for 100 values, 0.95 gives 94.55, cut to index 94, the 95th smallest.
    auto at = [](std::vector<double> v, double q) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size() - 1) + 0.5))];
    };
    f.median = at(perMinute, 0.5);
    f.p95 = at(perMinute, 0.95);
    f.max = at(perMinute, 1.0);
    f.bytesMedian = at(bytes, 0.5);
    f.bytesMax = at(bytes, 1.0);
    f.minutesMedian = at(minutes, 0.5);
    return f;
}

// The prefix keeps both groups apart in one state, as in autoBytesMax and touchBytesMax.
void report(benchmark::State& state, const char* prefix, const SizeFigures& f) {
    const std::string p = prefix;
    state.counters[p + "BytesPerMinMedian"] = f.median;
    state.counters[p + "BytesPerMinP95"] = f.p95;
    state.counters[p + "BytesPerMinMax"] = f.max;
    state.counters[p + "BytesMax"] = f.bytesMax;
    state.counters[p + "MinutesMedian"] = f.minutesMedian;
}

void BM_ReplaySizes(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<RecordedRun> autoplayed, touched;
        for (uint64_t seed = 1; seed <= 100; ++seed)
            autoplayed.push_back(recordRun(1000 + seed, Steering::commands));
        for (uint64_t seed = 1; seed <= 20; ++seed)
            touched.push_back(recordRun(2000 + seed, seed <= 10 ? Steering::buttons : Steering::swipes));
        const SizeFigures a = figures(autoplayed), t = figures(touched);
        report(state, "auto", a);
        report(state, "touch", t);
        std::printf(
            "replay sizes per minute of play: autoplayed (100) median %.0f B, p95 %.0f B, max %.0f B "
            "(runs: median %.2f min, largest file %.0f B); touch-steered (20) median %.0f B, p95 %.0f B, "
            "max %.0f B (runs: median %.2f min, largest file %.0f B)\n",
            a.median, a.p95, a.max, a.minutesMedian, a.bytesMax, t.median, t.p95, t.max, t.minutesMedian,
            t.bytesMax);
    }
}
// One iteration already plays 120 games, and the result is the sizes, not the time.
BENCHMARK(BM_ReplaySizes)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
