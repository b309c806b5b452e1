// Time each frame spends in the saved state over an autoplayed game (runs, game overs, replays),
// with the store on a real file: every write synced as it is made (synchronous=FULL, as the
// store did before), against writes synced only at the quiet moments (a scene load, focus loss,
// quitting; synchronous=NORMAL in WAL). Target: p99 of store time per frame under 0.5 ms.
// The files go to $HOPLINE_BENCH_DIR, else the system temp directory: run it on the disk the
// game will use, since a memory-backed temp directory makes the sync free.

#include "game/autoplay/autoplayer.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/services/scriptedAdverts.hpp"
#include "platform/services/scriptedGamesService.hpp"
#include "platform/services/scriptedRemoteSettings.hpp"
#include "platform/services/services.hpp"
#include "platform/store/sqliteStore.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;
constexpr float frame = 1.f / 60.f;
constexpr int framesPerGame = 20000;

// Passes every call on to the real store and adds up the time spent in it.
class TimedStore : public platform::Store {
  public:
    explicit TimedStore(platform::Store& inner) : inner_(inner) {}

    std::int32_t getInt(std::string_view key) const override {
        return timed([&] { return inner_.getInt(key); });
    }
    void setInt(std::string_view key, std::int32_t value) override {
        timed([&] { inner_.setInt(key, value); });
    }
    std::string getString(std::string_view key) const override {
        return timed([&] { return inner_.getString(key); });
    }
    void setString(std::string_view key, std::string_view value) override {
        timed([&] { inner_.setString(key, value); });
    }
    void deleteKey(std::string_view key) override {
        timed([&] { inner_.deleteKey(key); });
    }
    bool hasKey(std::string_view key) const override {
        return timed([&] { return inner_.hasKey(key); });
    }
    bool writeAtomically(const std::function<void()>& writes) override {
        return inner_.writeAtomically(writes); // the writes inside are timed one by one
    }
    void flush() override {
        timed([&] { inner_.flush(); });
    }
    bool sessionOnly() const override { return inner_.sessionOnly(); }

    // Microseconds spent in the store since the last call.
    double takeMicros() {
        const double micros = std::chrono::duration<double, std::micro>(spent_).count();
        spent_ = {};
        return micros;
    }

  private:
    template <class Call>
    auto timed(Call call) const -> decltype(call()) {
        const auto start = Clock::now();
        struct AddOnExit {
            const TimedStore& store;
            Clock::time_point start;
            ~AddOnExit() { store.spent_ += Clock::now() - start; }
        } add{*this, start};
        return call();
    }

    platform::Store& inner_;
    mutable Clock::duration spent_{};
};

std::filesystem::path benchDir() {
    const char* chosen = std::getenv("HOPLINE_BENCH_DIR");
    std::filesystem::path dir =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    dir /= "hopline-store-frames-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

double percentile(std::vector<double>& values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0
                          : values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

// Arg 1: every write synced (the old way); arg 0: synced at the quiet moments.
void BM_StoreTimePerAutoplayedFrame(benchmark::State& state) {
    const bool syncEveryWrite = state.range(0) != 0;
    const auto dir = benchDir();
    std::vector<double> micros;
    int games = 0;
    for (auto _ : state) {
        platform::Log::setEchoLevel(platform::LogLevel::error);
        platform::SqliteStore file(dir / "save.db",
                                   platform::SqliteStoreConfig{.syncEveryWrite = syncEveryWrite});
        TimedStore store(file);
        platform::Settings settings;
        platform::ScriptedAdverts adverts;
        platform::ScriptedGamesService gamesService;
        platform::ScriptedRemoteSettings remoteSettings;
        platform::Store::setActive(&store);
        platform::Settings::setActive(settings);
        platform::Services::setAdverts(&adverts);
        platform::Services::setGamesService(&gamesService);
        platform::Services::setRemoteSettings(&remoteSettings);
        runFirstRunSetUp(store);
        store.setString(keys::tutorialMode, savedFalse);
        {
            platform::EngineHost host(platform::HostConfig{.seed = 11});
            registerScenes(host.engine());
            host.engine().loadSceneNow(gameSceneName);
            Autoplayer player({.seed = 5, .missProbability = 0.02, .replay = true});
            store.takeMicros();
            for (int i = 0; i < framesPerGame; ++i) {
                player.beforeFrame();
                host.tick(frame);
                micros.push_back(store.takeMicros());
            }
            games += static_cast<int>(player.runs().size());
        }
        platform::Services::setAdverts(nullptr);
        platform::Services::setGamesService(nullptr);
        platform::Services::setRemoteSettings(nullptr);
        platform::Store::setActive(nullptr);
    }
    const double frames = double(micros.size());
    const long long over = std::count_if(micros.begin(), micros.end(), [](double us) { return us > 500.0; });
    state.counters["frames"] = frames;
    state.counters["runsEnded"] = games;
    state.counters["framesOver0.5ms"] = double(over);
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["p999_us"] = percentile(micros, 0.999);
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
    // Most frames never call the store; the ones that do, apart.
    std::vector<double> active;
    std::copy_if(micros.begin(), micros.end(), std::back_inserter(active),
                 [](double us) { return us > 0.0; });
    state.counters["activeFrames"] = double(active.size());
    state.counters["active_p50_us"] = percentile(active, 0.50);
    state.counters["active_p99_us"] = percentile(active, 0.99);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreTimePerAutoplayedFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
