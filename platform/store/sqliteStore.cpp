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
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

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

// Only what SQLite says of the file's own bytes counts as damage; a full disk, a read-only
// mount, a lock or an I/O error says nothing about them.
bool isDamage(sqlite3* db) {
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR: // a statement of ours that the file's layout does not fit
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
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

// A file name as the path of a file: URI ('%', '?' and '#' would end or change it).
std::string uriEscaped(std::string_view name) {
    std::string escaped;
    for (const char c : name) {
        if (c == '%' || c == '?' || c == '#') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.native() + suffix);
}

bool nameTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

// A WAL with commits in it that the file itself does not hold yet.
bool hasPendingWal(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto size = std::filesystem::file_size(withSuffix(path, "-wal"), ignored);
    return !ignored && size > 0;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path, int busyTimeoutMs)
    : SqliteStore(std::move(path), SqliteStoreConfig{.busyTimeoutMs = busyTimeoutMs}) {}

SqliteStore::SqliteStore(std::filesystem::path path, const SqliteStoreConfig& config)
    : path_(std::move(path)), config_(config) {
    recycleSqliteMemory(); // before SQLite starts up with the first database opened
    if (!config_.vfs) fileName_ = std::make_unique<SqliteFileName>(path_);
    OpenResult result = open();
    if (result == OpenResult::damaged) {
        values_ = StoreValues();
        loaded_ = false;
        if (setDamagedFileAside()) {
            loaded_ = true;
            result = open();
        } else {
            result = OpenResult::failed;
        }
    }
    if (result == OpenResult::opened) return;
    close();
    nextRetry_ = std::chrono::steady_clock::now() + config_.retryInterval;
    if (config_.readOnly) {
        resyncNeeded_ = true;
        Log::error("store: " + path_.string() +
                   " is read but never written this session (changes are kept "
                   "for this session only)");
    } else if (loaded_) {
        resyncNeeded_ = true;
        Log::error("store: cannot write " + path_.string() +
                   "; the saved values are in use and changes are kept for this session only, until it "
                   "can be written again");
    } else {
        Log::error("store: cannot read " + path_.string() +
                   "; it is left as it is, and this session starts from the defaults and saves nothing "
                   "(changes are kept for this session only)");
    }
}

SqliteStore::~SqliteStore() {
    nextRetry_ = {}; // the last chance to save the session's changes: try whatever the interval
    flush();
    close();
}

const char* SqliteStore::sqliteName() const {
    return fileName_ ? fileName_->name().c_str() : path_.c_str();
}

const char* SqliteStore::sqliteVfs() const {
    return fileName_ ? fileName_->vfs() : config_.vfs;
}

namespace {

// What is at `path` when it is there but not a plain file (SQLite would follow a link, wait on a
// FIFO for ever, or call a directory an I/O error); null when it is a plain file or absent.
const char* notAPlainFile(const std::filesystem::path& path) {
    std::error_code ignored;
    switch (std::filesystem::symlink_status(path, ignored).type()) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
        return nullptr;
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::symlink:
        return "a symbolic link";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return "not a plain file";
    }
}

} // namespace

SqliteStore::FileIdentity SqliteStore::identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return {false, info.st_dev, info.st_ino};
    // Only a file that is plainly not there counts; a name too long to stat tells nothing.
    const bool gone = errno == ENOENT || errno == ENOTDIR;
    return {!gone, 0, 0};
}

SqliteStore::OpenResult SqliteStore::open() {
    if (fileName_ && fileName_->name().empty()) return OpenResult::failed; // said so in the log
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (const char* what = notAPlainFile(withSuffix(path_, suffix))) {
            Log::error("store: " + withSuffix(path_, suffix).string() + " is " + what +
                       ", not a saved state; it is left as it is");
            values_ = StoreValues();
            return OpenResult::failed;
        }
    }
    CheckResult read = nameTaken(path_) ? readFile() : CheckResult::good;
    if (read == CheckResult::damaged) return config_.readOnly ? OpenResult::failed : OpenResult::damaged;
    if (read == CheckResult::unavailable) {
        values_ = StoreValues();
        return OpenResult::failed;
    }
    loaded_ = true;
    if (config_.readOnly) return OpenResult::failed;
    return openForWriting() ? OpenResult::opened : OpenResult::failed;
}

SqliteStore::CheckResult SqliteStore::readFile() {
    // The check runs on a read-only connection: a read-write one would, on closing, fold a WAL
    // into the file or delete it, and a damaged file must be kept exactly as found. When the
    // usual read fails for want of room or rights (the -shm cannot be made) and no WAL waits to
    // be folded in, the file alone is the whole state: a second read takes it as it is.
    CheckResult result = CheckResult::unavailable;
    for (const bool asItIs : {false, true}) {
        if (asItIs && hasPendingWal(path_)) break;
        const std::string name = asItIs ? "file:" + uriEscaped(sqliteName()) + "?immutable=1" : sqliteName();
        sqlite3* reader = nullptr;
        int flags = SQLITE_OPEN_READONLY | (asItIs ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &reader, flags, sqliteVfs());
        bool lockedOut = false;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(reader, config_.busyTimeoutMs);
            result = checkAndLoad(reader);
            lockedOut = result == CheckResult::unavailable && isLockedOut(reader);
        } else {
            Log::error("store: cannot open " + path_.string() + ": " + describe(reader));
        }
        sqlite3_close_v2(reader);
        if (result != CheckResult::unavailable || lockedOut) break;
        values_ = StoreValues();
    }
    return result;
}

SqliteStore::CheckResult SqliteStore::checkAndLoad(sqlite3* db) {
    const auto failure = [&](const std::string& what) {
        Log::error("store: " + path_.string() + " " + what + ": " + describe(db));
        return isDamage(db) ? CheckResult::damaged : CheckResult::unavailable;
    };
    std::optional<std::string> check = queryOne(db, "PRAGMA quick_check");
    if (!check && isLockedOut(db)) {
        Log::error("store: " + path_.string() + " is in use by another program");
        return CheckResult::unavailable;
    }
    if (!check) return failure("cannot be checked");
    if (*check != "ok") {
        Log::error("store: " + path_.string() + " is damaged: " + *check);
        return CheckResult::damaged;
    }
    std::optional<std::string> tables = queryOne(db, "SELECT count(*) FROM sqlite_master");
    std::optional<std::string> version = queryOne(db, "PRAGMA user_version");
    if (!tables || !version) return failure("cannot be read");
    if (*tables == "0" && *version == "0") return CheckResult::good; // a new, empty database
    if (*version != std::to_string(schemaVersion)) {
        Log::error("store: " + path_.string() + " is not a saved state of this game (version " + *version +
                   ")");
        return CheckResult::damaged;
    }

    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM saved_state", -1, &rows, nullptr) !=
        SQLITE_OK)
        return failure("has an unknown layout");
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
    CheckResult result = CheckResult::good;
    if (!good) {
        Log::error("store: " + path_.string() + " holds values this game never writes");
        result = CheckResult::damaged;
    } else if (rc != SQLITE_DONE) {
        result = failure("cannot be read");
    }
    sqlite3_finalize(rows);
    return result;
}

bool SqliteStore::openForWriting() {
    int rc = sqlite3_open_v2(sqliteName(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, sqliteVfs());
    if (rc == SQLITE_OK && prepareForWriting()) {
        fileIdentity_ = identityOf(path_);
        return true;
    }
    const bool readOnly = db_ && sqlite3_db_readonly(db_, "main") == 1;
    Log::error("store: cannot prepare " + path_.string() + " for writing: " +
               (readOnly ? std::string("it can only be read (a read-only disk or file)") : describe(db_)));
    close();
    return false;
}

bool SqliteStore::prepareForWriting() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, config_.busyTimeoutMs);
    // A file SQLite could only open for reading (a read-only mount or file) takes no writes.
    if (sqlite3_db_readonly(db_, "main") == 1) return false;
    std::optional<std::string> mode = queryOne(db_, "PRAGMA journal_mode=WAL");
    if (!mode) return false;
    // In WAL mode a commit with synchronous=NORMAL is in the file when it returns, and a
    // checkpoint (flush) syncs it; a power cut in between loses the newest commits, never the
    // file's consistency. Without WAL (a filesystem with no shared memory) only FULL syncs keep
    // that promise.
    const bool wal = *mode == "wal";
    if (!wal) Log::warning("store: WAL mode unavailable, using journal mode " + *mode);
    const char* sync =
        config_.syncEveryWrite || !wal ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if (sqlite3_exec(db_, sync, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (wal && !config_.syncEveryWrite) syncer_ = std::make_unique<SqliteSyncer>(sqliteName(), sqliteVfs());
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
    syncer_.reset(); // finishes the sync under way on its own connection first
    for (sqlite3_stmt** statement : {&putInt_, &putText_, &remove_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStore::writable() {
    if (db_ && !resyncNeeded_) return true;
    if (inGroup_ || !loaded_ || config_.readOnly) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextRetry_) return false;
    nextRetry_ = now + config_.retryInterval;
    if (!db_ && !openForWriting()) return false;
    if (!writeWholeState()) return false;
    resyncNeeded_ = false;
    Log::info("store: " + path_.string() + " takes writes again; the session's changes are saved");
    return true;
}

bool SqliteStore::writeWholeState() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool good = sqlite3_exec(db_, "DELETE FROM saved_state", nullptr, nullptr, nullptr) == SQLITE_OK;
    values_.forEach([&](std::string_view key, const StoreValues::Value& value) {
        if (!good) return;
        sqlite3_stmt* put = std::holds_alternative<std::int32_t>(value) ? putInt_ : putText_;
        sqlite3_bind_text(put, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(put, 2, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(put, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        good = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
    });
    if (good && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::error("store: still cannot write " + path_.string() + ": " + describe(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::writeFailed(std::string_view what) {
    Log::error("store: could not save " + std::string(what) + ": " + describe(db_) +
               " (kept for this session)");
    resyncNeeded_ = true;
    nextRetry_ = std::chrono::steady_clock::now() + config_.retryInterval;
}

void SqliteStore::runWrite(sqlite3_stmt* statement, std::string_view key) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) writeFailed("\"" + std::string(key) + "\"");
}

void SqliteStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
    if (!writable()) return;
    sqlite3_bind_text(putInt_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(putInt_, 2, value);
    runWrite(putInt_, key);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    if (!writable()) return;
    sqlite3_bind_text(putText_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(putText_, 2, textOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    runWrite(putText_, key);
}

void SqliteStore::deleteKey(std::string_view key) {
    values_.erase(key);
    if (!writable()) return;
    sqlite3_bind_text(remove_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    runWrite(remove_, key);
}

bool SqliteStore::writeAtomically(const std::function<void()>& writes) {
    if (inGroup_) { // a group inside a group is part of it
        writes();
        return true;
    }
    // A store that cannot write keeps the group in memory; it goes down whole with the rest of
    // the session's state, or not at all.
    if (!writable()) {
        writes();
        return false;
    }
    // The busy timeout waits for a lock held elsewhere; a few rounds of it before giving up.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < 3 && rc != SQLITE_OK; ++attempt) {
        rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !isLockedOut(db_)) break;
    }
    if (rc != SQLITE_OK) {
        Log::error("store: could not start a group of writes: " + describe(db_) + "; none of it was made");
        return false;
    }
    inGroup_ = true;
    writes();
    inGroup_ = false;
    if (!resyncNeeded_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    writeFailed("a group of values");
    // Left open, the failed transaction would swallow every later write of the session.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::flush() {
    // A quiet moment is when a save deleted under the game (with its directory, by hand) is
    // noticed: the session goes on in memory and says so, and once a file can be made there
    // again the whole state goes down into it.
    if (db_ && !resyncNeeded_) {
        const FileIdentity now = identityOf(path_);
        if (!fileIdentity_.unknown && !now.unknown && now != fileIdentity_) {
            Log::error("store: " + path_.string() +
                       " was deleted or replaced while the game ran; changes are "
                       "kept for this session only, until it can be written again");
            close();
            resyncNeeded_ = true;
            nextRetry_ = std::chrono::steady_clock::now() + config_.retryInterval;
            return;
        }
    }
    if (writable() && syncer_) syncer_->request();
}

void SqliteStore::waitUntilSynced() {
    if (syncer_) syncer_->waitUntilIdle();
}

} // namespace platform
