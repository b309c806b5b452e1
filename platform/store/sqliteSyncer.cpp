#include "platform/store/sqliteSyncer.hpp"

#include "platform/core/log.hpp"

#include <sqlite3.h>

namespace platform {

SqliteSyncer::SqliteSyncer(std::string name, const char* vfs)
    : name_(std::move(name)), vfs_(vfs), worker_([this] { run(); }) {}

SqliteSyncer::~SqliteSyncer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SqliteSyncer::request() {
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++requested_;
        failure.swap(failure_);
    }
    wake_.notify_one();
    if (!failure.empty()) Log::warning("store: could not sync the saved state: " + failure);
}

void SqliteSyncer::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return served_ == requested_ || stopping_; });
}

void SqliteSyncer::run() {
    // The log is the main thread's: what goes wrong here is kept for request() to report.
    sqlite3* db = nullptr;
    std::unique_lock<std::mutex> lock(mutex_);
    if (sqlite3_open_v2(name_.c_str(), &db, SQLITE_OPEN_READWRITE, vfs_) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
    } else {
        failure_ = std::string("no connection: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        db = nullptr;
    }
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || served_ != requested_; });
        if (served_ == requested_ && stopping_) break;
        const int serving = requested_;
        lock.unlock();
        // A connection learns that the file is in WAL mode by reading it; until then a checkpoint
        // does nothing. The checkpoint syncs the WAL before it copies anything, whatever it then
        // manages to copy.
        const bool synced =
            db &&
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
        lock.lock();
        if (!synced && db) failure_ = sqlite3_errmsg(db);
        served_ = serving;
        idle_.notify_all();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

} // namespace platform
