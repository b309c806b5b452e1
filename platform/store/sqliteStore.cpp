#include "platform/store/sqliteStore.hpp"

#include "platform/core/log.hpp"
#include "platform/store/sqliteMemory.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

// Bumped only with a change of table layout; a file with another version is not ours to read.
constexpr int schemaVersion = 1;

// WITHOUT ROWID keeps each row in the key's own b-tree, so a write changes one page, not two: the
// WAL frame per commit, and so the bytes each durable sync has to push, are halved.
constexpr const char* createSchema = "BEGIN;"
                                     "CREATE TABLE saved_state("
                                     "  key TEXT PRIMARY KEY NOT NULL,"
                                     "  int_value INTEGER,"
                                     "  text_value TEXT,"
                                     "  CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;"
                                     "PRAGMA user_version = 1;"
                                     "COMMIT;";

std::string describe(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool isLockedOut(sqlite3* db) {
    int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
const char* textOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

// Runs a statement that yields one text or integer row (pragmas); nullopt when it fails.
std::optional<std::string> queryOne(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> result;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return result;
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Moves `from` to `to` only if `to` does not exist yet: an earlier kept file is never replaced.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Filesystems without no-replace renames: a hard link refuses an existing name just as well.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.native() + suffix);
}

bool nameTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {
    recycleSqliteMemory(); // before SQLite starts up with the first database opened
    OpenResult result = open();
    if (result == OpenResult::damaged) {
        values_ = StoreValues();
        result = setDamagedFileAside() ? open() : OpenResult::failed;
    }
    if (result != OpenResult::opened) {
        // Whatever could be read stays readable; only keeping changes is lost.
        close();
        Log::error("store: cannot write " + path_.string() + "; changes are kept for this session only");
    }
}

SqliteStore::~SqliteStore() {
    close();
}

SqliteStore::OpenResult SqliteStore::open() {
    if (nameTaken(path_)) {
        // The check runs on a read-only connection: a read-write one would, on closing, fold a
        // WAL into the file or delete it, and a damaged file must be kept exactly as found.
        sqlite3* reader = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
        bool good = false;
        bool lockedOut = false;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(reader, busyTimeoutMs_);
            good = checkAndLoad(reader);
            lockedOut = !good && isLockedOut(reader);
        } else {
            Log::error("store: cannot open " + path_.string() + ": " + describe(reader));
        }
        sqlite3_close_v2(reader);
        // A healthy file that another process holds locked is not damaged: leave it where it is.
        if (!good) return lockedOut ? OpenResult::failed : OpenResult::damaged;
    }

    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK || !prepareForWriting()) {
        Log::error("store: cannot prepare " + path_.string() + " for writing: " + describe(db_));
        return OpenResult::failed;
    }
    return OpenResult::opened;
}

bool SqliteStore::checkAndLoad(sqlite3* db) {
    std::optional<std::string> check = queryOne(db, "PRAGMA quick_check");
    if (!check && isLockedOut(db)) {
        Log::error("store: " + path_.string() + " is in use by another program");
        return false;
    }
    if (!check || *check != "ok") {
        Log::error("store: " + path_.string() + " is damaged: " + (check ? *check : describe(db)));
        return false;
    }
    std::optional<std::string> tables = queryOne(db, "SELECT count(*) FROM sqlite_master");
    std::optional<std::string> version = queryOne(db, "PRAGMA user_version");
    if (!tables || !version) {
        Log::error("store: " + path_.string() + " cannot be read: " + describe(db));
        return false;
    }
    if (*tables == "0" && *version == "0") return true; // a new, empty database
    if (*version != std::to_string(schemaVersion)) {
        Log::error("store: " + path_.string() + " is not a saved state of this game (version " + *version +
                   ")");
        return false;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM saved_state", -1, &rows, nullptr) !=
        SQLITE_OK) {
        Log::error("store: " + path_.string() + " has an unknown layout: " + describe(db));
        return false;
    }
    bool good = true;
    int rc;
    while (good && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
            good = false;
            break;
        }
        std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        int intType = sqlite3_column_type(rows, 1);
        int textType = sqlite3_column_type(rows, 2);
        if (intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            sqlite3_int64 value = sqlite3_column_int64(rows, 1);
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max())
                good = false;
            else
                values_.setInt(key, static_cast<std::int32_t>(value));
        } else if (textType == SQLITE_TEXT && intType == SQLITE_NULL) {
            values_.setString(key,
                              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)),
                                               static_cast<size_t>(sqlite3_column_bytes(rows, 2))));
        } else {
            good = false;
        }
    }
    if (good && rc != SQLITE_DONE) good = false;
    if (!good)
        Log::error("store: " + path_.string() + " holds values this game never writes: " + describe(db));
    sqlite3_finalize(rows);
    return good;
}

bool SqliteStore::prepareForWriting() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    std::optional<std::string> mode = queryOne(db_, "PRAGMA journal_mode=WAL");
    if (!mode) return false;
    // Without WAL (a filesystem with no shared memory) the rollback journal with FULL syncs is
    // just as durable, only slower.
    if (*mode != "wal") Log::warning("store: WAL mode unavailable, using journal mode " + *mode);
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (queryOne(db_, "SELECT count(*) FROM sqlite_master") == std::optional<std::string>("0")) {
        if (sqlite3_exec(db_, createSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    }
    return sqlite3_prepare_v3(
               db_, "INSERT OR REPLACE INTO saved_state(key, int_value, text_value) VALUES(?1, ?2, NULL)", -1,
               SQLITE_PREPARE_PERSISTENT, &putInt_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(
               db_, "INSERT OR REPLACE INTO saved_state(key, int_value, text_value) VALUES(?1, NULL, ?2)", -1,
               SQLITE_PREPARE_PERSISTENT, &putText_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM saved_state WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &remove_, nullptr) == SQLITE_OK;
}

bool SqliteStore::setDamagedFileAside() {
    const std::string base = path_.native() + ".corrupt-" + utcStamp();
    const char* companions[] = {"-wal", "-shm"};
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path target(attempt == 1 ? base : base + "-" + std::to_string(attempt));
        if (nameTaken(target) || nameTaken(withSuffix(target, "-wal")) ||
            nameTaken(withSuffix(target, "-shm")))
            continue;
        if (!moveWithoutReplacing(path_, target)) {
            if (errno == EEXIST) continue;
            Log::error("store: cannot move " + path_.string() + " aside: " + std::strerror(errno));
            return false;
        }
        for (const char* suffix : companions) {
            std::filesystem::path companion = withSuffix(path_, suffix);
            if (!nameTaken(companion)) continue;
            // A WAL left beside a fresh database would be replayed into it; if it cannot go,
            // the fresh database cannot be used.
            if (!moveWithoutReplacing(companion, withSuffix(target, suffix))) {
                Log::error("store: cannot move " + companion.string() + " aside: " + std::strerror(errno));
                return false;
            }
        }
        keptAside_ = target;
        Log::error("store: kept the damaged saved state as " + target.string() + " and started a new one");
        return true;
    }
    Log::error("store: no free name to keep " + path_.string() + " aside");
    return false;
}

void SqliteStore::close() {
    for (sqlite3_stmt** statement : {&putInt_, &putText_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStore::runWrite(sqlite3_stmt* statement, std::string_view key) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        Log::error("store: could not save \"" + std::string(key) + "\": " + describe(db_) +
                   " (kept for this session)");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
    if (!db_) return;
    sqlite3_bind_text(putInt_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(putInt_, 2, value);
    runWrite(putInt_, key);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    if (!db_) return;
    sqlite3_bind_text(putText_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(putText_, 2, textOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    runWrite(putText_, key);
}

void SqliteStore::deleteKey(std::string_view key) {
    values_.erase(key);
    if (!db_) return;
    sqlite3_bind_text(remove_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    runWrite(remove_, key);
}

void SqliteStore::writeAtomically(const std::function<void()>& writes) {
    // Without a database, or when the transaction cannot start, each write is still durable alone.
    if (!db_ || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writes();
        return;
    }
    writes();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::error("store: could not save a group of values: " + describe(db_) + " (kept for this session)");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace platform
