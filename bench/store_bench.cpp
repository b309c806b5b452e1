// The saved state's costs: reads come from memory; a write is durable (WAL, synchronous=FULL)
// when it returns, so it costs one sync of the disk the data directory is on. A write of a key
// that is already there takes nothing from the heap: the allocations of C++ code and of SQLite
// are both counted per write (target: none).
// The files go to $HOPLINE_BENCH_DIR, else the system temp directory: run it on the disk the
// game will use, since a memory-backed temp directory makes the sync free.

#include "bench/support/allocationCounter.hpp"
#include "platform/core/log.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/store/sqliteStore.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using benchsupport::allocations;

namespace {

// SQLite's own allocations go through its memory methods, not operator new: these count them.
std::atomic<long long> sqliteAllocations{0};
sqlite3_mem_methods sqliteMemory{};

void* countedSqliteMalloc(int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return sqliteMemory.xMalloc(size);
}
void* countedSqliteRealloc(void* p, int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return sqliteMemory.xRealloc(p, size);
}

// Installed before SQLite starts up, which is the only time its memory methods may change.
const bool sqliteAllocationsCounted = [] {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteMemory);
    sqlite3_mem_methods counted = sqliteMemory;
    counted.xMalloc = countedSqliteMalloc;
    counted.xRealloc = countedSqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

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
        micros.reserve(1 << 20);
        std::int32_t value = 0;
        store.setInt("iCoins_available", value); // the key is there before the count starts
        const long long allocationsBefore = allocations.load();
        const long long sqliteBefore = sqliteAllocations.load();
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            store.setInt("iCoins_available", ++value);
            if (micros.size() < micros.capacity())
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
        }
        const double writes = double(std::max<int64_t>(1, state.iterations()));
        state.counters["allocsPerWrite"] = double(allocations.load() - allocationsBefore) / writes;
        state.counters["sqliteAllocsPerWrite"] = double(sqliteAllocations.load() - sqliteBefore) / writes;
        if (!sqliteAllocationsCounted) state.SkipWithError("SQLite's allocations could not be counted");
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

// The memory store the tests and the headless benchmarks run on, which also records each write.
void BM_MemoryStoreSetExistingKeys(benchmark::State& state) {
    MemoryStore store;
    store.setInt("iCoins_available", 0);
    store.setString("All_Unlocked_Ballskin_IDs", "0,1,4,7,8,9,10,11");
    std::int32_t value = 0;
    const long long before = allocations.load();
    for (auto _ : state) {
        store.setInt("iCoins_available", ++value);
        store.setString("All_Unlocked_Ballskin_IDs", (value & 1) ? "0,1,4,7,8,9,10,11" : "0,1,4,7,8,9,10,12");
    }
    state.counters["allocsPerWrite"] =
        double(allocations.load() - before) / double(2 * std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_MemoryStoreSetExistingKeys);

} // namespace

BENCHMARK_MAIN();
