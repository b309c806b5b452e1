#pragma once
// The desktop saved state: one SQLite database file, every value cached in memory at open.
//
// Durability: the database runs in WAL mode and every write is its own transaction, so when
// setInt/setString/deleteKey returns the change is in the file (the system holds it) and survives
// the process being killed. The sync to the disk itself waits for flush() (synchronous=NORMAL),
// which a worker thread carries out: a power cut loses at most the writes since the last flush
// (and the sync it was doing), never the file's consistency. With `syncEveryWrite` each write is
// synced before it returns instead (synchronous=FULL).
//
// Damage: a file SQLite reports as corrupt or not a database, or that is not a saved state of
// ours (another layout, values the game never writes), is reported in the log, moved aside under
// a new unique name next to it (its -wal and -shm with it), and a fresh empty store takes its
// place, so the game still starts. Nothing is ever overwritten in place.
//
// Faults that are not damage (a full disk, a read-only mount, a lock held elsewhere, any other
// I/O error) leave the file where it is. The values read from it (when they could be read) serve
// the session, writes are kept in memory, and every `retryInterval` a write tries the file again;
// once it takes writes, the whole of the session's state goes down in one transaction. A session
// whose values could not be read never writes: it would put defaults over a healthy file.

#include "platform/store/cachedStore.hpp"
#include "platform/store/sqliteFileName.hpp"
#include "platform/store/sqliteSyncer.hpp"

#include <chrono>
#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreConfig {
    // How long a write waits for a lock held by another connection before it counts as failed.
    int busyTimeoutMs = 2000;
    // Sync every write to the disk before it returns (as flush() does), at a few ms a write.
    bool syncEveryWrite = false;
    // How often a store that cannot write tries the file again.
    std::chrono::milliseconds retryInterval{5000};
    // An SQLite VFS by name (tests use one that fails on demand); nullptr for the system's.
    const char* vfs = nullptr;
    // Read the file and never write it, nor move it aside (no lock on the data directory could be
    // held, so another copy may be writing it): the whole session is kept in memory.
    bool readOnly = false;
};

class SqliteStore : public CachedStore {
  public:
    // The saved state's file name inside the data directory.
    static constexpr const char* fileName = "save.db";

    explicit SqliteStore(std::filesystem::path path, int busyTimeoutMs = 2000);
    SqliteStore(std::filesystem::path path, const SqliteStoreConfig& config);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    // When the group cannot begin (a lock held past the busy timeout, three times over) `writes`
    // does not run at all; when its COMMIT fails, the transaction is rolled back and the values
    // stay for the session, to go down whole with the next successful write.
    bool writeAtomically(const std::function<void()>& writes) override;
    // Hands the sync to a worker thread and returns at once (with syncEveryWrite there is nothing
    // left to sync).
    void flush() override;
    // Waits for the syncs asked for so far to be done.
    void waitUntilSynced();
    bool sessionOnly() const override { return !persistent(); }

    // True while writes reach the file.
    bool persistent() const { return db_ != nullptr && !resyncNeeded_; }
    // Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& keptAsidePath() const { return keptAside_; }

  private:
    enum class OpenResult { opened, damaged, failed };
    enum class CheckResult { good, damaged, unavailable };

    // Which file the store writes, to notice it deleted or replaced under the game.
    struct FileIdentity {
        bool unknown = true;
        unsigned long long device = 0, inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity identityOf(const std::filesystem::path& path);

    const char* sqliteName() const;
    const char* sqliteVfs() const;
    OpenResult open();
    CheckResult readFile();
    CheckResult checkAndLoad(sqlite3* db);
    bool openForWriting();
    bool prepareForWriting();
    bool setDamagedFileAside();
    void close();
    // True when a write may go to the file now; brings a store that could not write back first.
    bool writable();
    bool writeWholeState();
    void writeFailed(std::string_view what);
    void runWrite(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path path_;
    std::filesystem::path keptAside_;
    SqliteStoreConfig config_;
    std::unique_ptr<SqliteFileName> fileName_;
    // The values in memory are the file's (or there was no file): writing them all back is safe.
    bool loaded_ = false;
    // A write failed: the file lags the memory until the whole state is written again.
    bool resyncNeeded_ = false;
    bool inGroup_ = false;
    bool groupFailed_ = false;
    std::chrono::steady_clock::time_point nextRetry_{};
    FileIdentity fileIdentity_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<SqliteSyncer> syncer_; // in WAL mode with syncs at flush only
    sqlite3_stmt* putInt_ = nullptr;
    sqlite3_stmt* putText_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
};

} // namespace platform
