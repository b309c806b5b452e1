// The saved state's costs: reads come from memory; a write is durable (WAL, synchronous=FULL)
// when it returns, so it costs one sync of the disk the data directory is on.
// The files go to $HOPLINE_BENCH_DIR, else the system temp directory: run it on the disk the
// game will use, since a memory-backed temp directory makes the sync free.

#include "platform/core/log.hpp"
#include "platform/store/sqliteStore.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

std::filesystem::path benchFile(const char* name) {
    const char* chosen = std::getenv("HOPLINE_BENCH_DIR");
    std::filesystem::path dir =
        chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
    std::filesystem::path path =
        dir / ("hopline-store-bench-" + std::to_string(getpid()) + "-" + name + ".db");
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
    return path;
}

void removeBenchFile(const std::filesystem::path& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path.string() + suffix);
}

const char* const savedKeys[] = {
    "NewPlayerSetUp_Status", "Sound_Status", "CurrentBall_skin", "iCoins_available",
    "Current_Worldtype",     "Highscore",    "PlayCount",        "ControlType"};

void BM_StoreGetInt(benchmark::State& state) {
    auto path = benchFile("read");
    {
        SqliteStore store(path);
        for (int i = 0; i < 8; ++i)
            store.setInt(savedKeys[i], i);
        store.setString("TutorialMode", "True");
        size_t next = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.getInt(savedKeys[next]));
            next = (next + 1) % 8;
        }
    }
    removeBenchFile(path);
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    auto path = benchFile("read-string");
    {
        SqliteStore store(path);
        store.setString("All_Unlocked_Ballskin_IDs", "0,1,4,7");
        for (auto _ : state)
            benchmark::DoNotOptimize(store.getString("All_Unlocked_Ballskin_IDs"));
    }
    removeBenchFile(path);
}
BENCHMARK(BM_StoreGetString);

// One durable setInt per iteration; the per-call median and 99th percentile are reported as
// counters because the mean hides the shape of sync times.
void BM_StoreSetIntDurable(benchmark::State& state) {
    auto path = benchFile("write");
    {
        SqliteStore store(path);
        std::vector<double> micros;
        std::int32_t value = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            store.setInt("iCoins_available", ++value);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        if (!micros.empty()) {
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        }
        if (Log::count(LogLevel::error) > 0) state.SkipWithError("a write failed");
    }
    removeBenchFile(path);
}
BENCHMARK(BM_StoreSetIntDurable)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
