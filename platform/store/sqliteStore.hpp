#pragma once
// The desktop saved state: one SQLite database file, every value cached in memory at open.
//
// Durability: the database runs in WAL mode with synchronous=FULL and every write is its own
// transaction, so when setInt/setString/deleteKey returns the change is on the disk and survives
// the process being killed or the power going.
//
// Damage: a file that is not a readable database of ours (garbage, truncated, another program's
// database, failing its quick check) is reported in the log, moved aside under a new unique name
// next to it (its -wal and -shm with it), and a fresh empty store takes its place, so the game
// still starts. Nothing is ever overwritten in place. A write that fails later is logged and the
// value stays in memory, so play goes on.

#include "platform/store/store.hpp"
#include "platform/store/storeValues.hpp"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public Store {
  public:
    // The saved state's file name inside the data directory.
    static constexpr const char* fileName = "save.db";

    // busyTimeoutMs: how long a write waits for a lock held by another connection before it
    // counts as failed.
    explicit SqliteStore(std::filesystem::path path, int busyTimeoutMs = 2000);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool hasKey(std::string_view key) const override { return values_.has(key); }

    // False when no database could be opened at all: the store then works for this session only.
    void writeAtomically(const std::function<void()>& writes) override;

    bool persistent() const { return db_ != nullptr; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& keptAsidePath() const { return keptAside_; }

  private:
    enum class OpenResult { opened, damaged, failed };

    OpenResult open();
    bool checkAndLoad(sqlite3* db);
    bool prepareForWriting();
    bool setDamagedFileAside();
    void close();
    void runWrite(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path path_;
    std::filesystem::path keptAside_;
    int busyTimeoutMs_;
    StoreValues values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* putInt_ = nullptr;
    sqlite3_stmt* putText_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace platform
