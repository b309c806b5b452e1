// SqliteStore: what reaches the disk, and what happens to a file that is not fit to read.

#include "platform/store/sqliteStore.hpp"

#include "game/saves/savedState.hpp"
#include "platform/core/log.hpp"
#include "tests/support/childProcess.hpp"
#include "tests/support/faultyVfs.hpp"
#include "tests/support/tempDir.hpp"

#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// The kept files that hold data: a -shm is only SQLite's index of its WAL and may come and go.
std::vector<std::filesystem::path> keptAsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::filesystem::path> keptAsideFiles(const TempDir& dir) {
    return keptAsideFiles(dir.path());
}

void runSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteStore, ValuesSurviveReopening) {
    TempDir dir;
    {
        SqliteStore store(dir / "save.db");
        EXPECT_TRUE(store.persistent());
        store.setInt("Highscore", 120);
        store.setString("Last_Rank", "");
        store.setString("current_language", "English");
        store.setInt("gone", 1);
        store.deleteKey("gone");
        store.setInt("changed", 1);
        store.setString("changed", "now text");
    }
    SqliteStore store(dir / "save.db");
    EXPECT_EQ(store.getInt("Highscore"), 120);
    EXPECT_TRUE(store.hasKey("Last_Rank"));
    EXPECT_EQ(store.getString("current_language"), "English");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getString("changed"), "now text");
    EXPECT_EQ(store.getInt("changed"), 0);
    EXPECT_TRUE(keptAsideFiles(dir).empty());
}

TEST(SqliteStore, KeysAreDataNotSql) {
    TempDir dir;
    const std::string hostile = "x'); DROP TABLE saved_state; --";
    {
        SqliteStore store(dir / "save.db");
        store.setString(hostile, hostile);
        store.setInt("after", 1);
    }
    SqliteStore store(dir / "save.db");
    EXPECT_EQ(store.getString(hostile), hostile);
    EXPECT_EQ(store.getInt("after"), 1);
}

// A writer child acknowledges each write after setInt returns; the parent kills it without
// warning part-way through. Every acknowledged write must be in the file afterwards.
TEST(SqliteStore, AcknowledgedWritesSurviveSigkill) {
    TempDir dir;
    const auto path = dir / "save.db";
    ChildProcess writer([&](const ChildProcess::Progress& progress) {
        SqliteStore store(path);
        for (std::int32_t i = 0; i < 1000000; ++i) {
            store.setInt("key" + std::to_string(i), i * 3 + 1);
            progress.report(i);
        }
    });
    ASSERT_TRUE(writer.started());
    while (writer.nextReport().value_or(300) < 300) {
    }
    writer.kill();
    ASSERT_TRUE(writer.killedBySignal()) << "the writer finished before it was killed";
    const std::int32_t acked = writer.lastReport().value_or(-1);
    ASSERT_GE(acked, 299);

    SqliteStore reopened(path);
    EXPECT_TRUE(keptAsideFiles(dir).empty());
    for (std::int32_t i = 0; i <= acked; ++i)
        ASSERT_EQ(reopened.getInt("key" + std::to_string(i)), i * 3 + 1)
            << "acknowledged write " << i << " lost";
}

// The first-run values go down as one group: a writer killed in the middle of the group leaves
// a store that is still "not set up" (so the next start writes them all), never a marker
// without the values behind it.
TEST(SqliteStore, FirstRunSetUpKilledHalfwayLeavesNothingBehind) {
    TempDir dir;
    const auto path = dir / "save.db";
    ChildProcess writer([&](const ChildProcess::Progress& progress) {
        SqliteStore store(path);
        store.writeAtomically([&] {
            store.setInt(game::keys::newPlayerSetUpStatus, 1);
            store.setString(game::keys::currentLanguage, "English");
            progress.report(1);
            pause(); // killed here, before the rest of the group
        });
    });
    ASSERT_TRUE(writer.started());
    ASSERT_EQ(writer.nextReport(), 1);
    writer.kill();
    ASSERT_TRUE(writer.killedBySignal());

    SqliteStore reopened(path);
    EXPECT_FALSE(reopened.hasKey(game::keys::newPlayerSetUpStatus));
    EXPECT_FALSE(reopened.hasKey(game::keys::currentLanguage));
    EXPECT_TRUE(game::runFirstRunSetUp(reopened));
    EXPECT_EQ(reopened.getString(game::keys::unlockedBallSkinIds), "0,1");
}

struct DamagedCase {
    const char* name;
    // Turns a good saved state at `path` into a damaged one.
    void (*damage)(const std::filesystem::path& path);
    // What the log must say, where the case is there to reach one check in particular.
    const char* logged = nullptr;
};

void makeGoodStore(const std::filesystem::path& path) {
    SqliteStore store(path);
    for (int i = 0; i < 400; ++i)
        store.setString("filler" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// A good saved state with two bytes of its first b-tree leaf page overwritten at `offset` (from
// the page's start): the file keeps its size and opens, and only the page check finds the damage.
void damageLeafPage(const std::filesystem::path& path, std::size_t offset, std::uint16_t value) {
    makeGoodStore(path);
    runSql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = readBytes(path);
    constexpr std::size_t pageSize = 4096;
    constexpr char leafIndexPage = 0x0a; // the saved values' table keeps its rows in one
    ASSERT_EQ(bytes.size() % pageSize, 0u);
    std::size_t page = pageSize; // page 1 is the schema's
    while (page < bytes.size() && bytes[page] != leafIndexPage)
        page += pageSize;
    ASSERT_LT(page, bytes.size()) << "no leaf page";
    bytes[page + offset] = static_cast<char>(value >> 8);
    bytes[page + offset + 1] = static_cast<char>(value & 0xff);
    const auto size = bytes.size();
    writeBytes(path, bytes);
    ASSERT_EQ(std::filesystem::file_size(path), size);
}

const DamagedCase damagedCases[] = {
    {"garbage",
     [](const std::filesystem::path& p) { writeBytes(p, std::string(8192, '\x5a') + "not a database"); }},
    {"truncated",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         runSql(p, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     }},
    {"truncated inside the header",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         runSql(p, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::filesystem::resize_file(p, 60);
     }},
    {"another program's database",
     [](const std::filesystem::path& p) { runSql(p, "CREATE TABLE notes(body TEXT)"); }},
    {"a layout of another version",
     [](const std::filesystem::path& p) {
         runSql(p, "CREATE TABLE saved_state(k, v); PRAGMA user_version = 7;");
     }},
    // The b-tree page header: the first free block's offset at byte 1, the first cell's at byte 8.
    {"a page whose free-block pointer is wrong",
     [](const std::filesystem::path& p) { damageLeafPage(p, 1, 0x0ffe); }, "is damaged: "},
    {"a page whose cell points off its end",
     [](const std::filesystem::path& p) { damageLeafPage(p, 8, 0x0ffc); }, "is damaged: "},
    {"a value the game never writes",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         runSql(p, "INSERT INTO saved_state(key, int_value) VALUES('huge', 99999999999)");
     }},
};

TEST(SqliteStore, DamagedFilesAreKeptAsideAndAFreshStoreStarts) {
    for (const DamagedCase& c : damagedCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir / "save.db";
        c.damage(path);
        std::filesystem::remove(dir / "save.db-shm");
        const std::string original = readBytes(path);
        Log::clear();

        {
            SqliteStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.hasKey("filler0"));
            EXPECT_GE(Log::count(LogLevel::error), 1);
            if (c.logged) {
                EXPECT_TRUE(Log::contains(LogLevel::error, c.logged));
            }
            ASSERT_FALSE(store.keptAsidePath().empty());
            EXPECT_EQ(readBytes(store.keptAsidePath()), original);

            EXPECT_TRUE(game::runFirstRunSetUp(store));
        }
        const auto keptBefore = keptAsideFiles(dir);
        SqliteStore reopened(path);
        EXPECT_EQ(reopened.getInt(game::keys::newPlayerSetUpStatus), 1);
        EXPECT_EQ(reopened.getString(game::keys::unlockedBallSkinIds), "0,1");
        EXPECT_EQ(reopened.getInt(game::keys::playCount), 1);
        EXPECT_EQ(keptAsideFiles(dir), keptBefore) << "the fresh store was taken for damaged";
    }
}

TEST(SqliteStore, ASecondDamagedFileNeverReplacesTheFirstKeptOne) {
    TempDir dir;
    const auto path = dir / "save.db";
    writeBytes(path, "first damaged file");
    writeBytes(dir / "save.db-wal", "its wal");
    { SqliteStore store(path); }
    writeBytes(path, "second damaged file");
    { SqliteStore store(path); }

    std::multiset<std::string> keptContents;
    for (const auto& kept : keptAsideFiles(dir))
        keptContents.insert(readBytes(kept));
    EXPECT_EQ(keptContents,
              (std::multiset<std::string>{"first damaged file", "its wal", "second damaged file"}));
}

// Retrying at once, so a test sees the next write try the file again.
constexpr SqliteStoreConfig retryAtOnce{.busyTimeoutMs = 0, .retryInterval = std::chrono::milliseconds(0)};

TEST(SqliteStore, AFailedWriteIsKeptForTheSessionAndSavedOnceTheFileTakesWritesAgain) {
    TempDir dir;
    const auto path = dir / "save.db";
    SqliteStore store(path, retryAtOnce);
    store.setInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::clear();
    store.setInt("blocked", 5);
    store.deleteKey("before");
    EXPECT_TRUE(Log::contains(LogLevel::error, "blocked"));
    EXPECT_EQ(store.getInt("blocked"), 5);
    EXPECT_TRUE(store.sessionOnly());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.setInt("after", 2); // the store goes on working once the lock is gone
    EXPECT_FALSE(store.sessionOnly());
    SqliteStore reopened(path);
    EXPECT_FALSE(reopened.hasKey("before"));
    EXPECT_EQ(reopened.getInt("blocked"), 5);
    EXPECT_EQ(reopened.getInt("after"), 2);
}

// A second copy of the game holding the file is no reason to call a healthy file damaged.
TEST(SqliteStore, AFileLockedByAnotherProgramIsLeftWhereItIs) {
    TempDir dir;
    const auto path = dir / "save.db";
    { SqliteStore(path).setInt("Highscore", 77); }

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        SqliteStore blocked(path, /*busyTimeoutMs=*/0);
        EXPECT_FALSE(blocked.persistent());
        EXPECT_TRUE(keptAsideFiles(dir).empty());
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(SqliteStore(path).getInt("Highscore"), 77);
}

TEST(SqliteStore, AnUnusablePlaceStillGivesAWorkingSessionStore) {
    TempDir dir;
    Log::clear();
    SqliteStore store(dir / "no-such-dir" / "save.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_GE(Log::count(LogLevel::error), 1);
    store.setInt("k", 4);
    EXPECT_EQ(store.getInt("k"), 4);
}

// Faults of the disk, not of the file: each leaves save.db where it is, serves the session
// from what could be read, and (where the values could be read) saves the session's changes
// once the disk takes writes again.
struct TransientFaultCase {
    const char* name;
    FaultyVfs::Faults faults;
    bool valuesReadable;
};

const TransientFaultCase transientFaultCases[] = {
    {"no room for the -shm (a nearly full disk)", {.shmMap = SQLITE_IOERR_SHMSIZE}, true},
    {"a read-only mount", {.readOnly = true}, true},
    {"an I/O error reading the file", {.mainRead = SQLITE_IOERR_READ}, false},
};

class FaultyDisk : public ::testing::Test {
  protected:
    void SetUp() override { FaultyVfs::faults() = {}; }
    void TearDown() override { FaultyVfs::faults() = {}; }
    const SqliteStoreConfig config{
        .busyTimeoutMs = 0, .retryInterval = std::chrono::milliseconds(0), .vfs = FaultyVfs::name()};
};

TEST_F(FaultyDisk, ATransientFaultAtOpenIsNotDamage) {
    for (const TransientFaultCase& c : transientFaultCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir / "save.db";
        {
            SqliteStore saved(path);
            saved.setInt("Highscore", 207);
            saved.setInt("iCoins_available", 255);
        }
        const std::string original = readBytes(path);
        Log::clear();
        FaultyVfs::faults() = c.faults;
        {
            SqliteStore store(path, config);
            EXPECT_TRUE(store.sessionOnly());
            EXPECT_TRUE(store.keptAsidePath().empty());
            EXPECT_TRUE(keptAsideFiles(dir).empty());
            EXPECT_TRUE(Log::contains(LogLevel::error, "kept for this session only"));
            EXPECT_EQ(store.getInt("Highscore"), c.valuesReadable ? 207 : 0);
            store.setInt("Highscore", 300);
            EXPECT_EQ(readBytes(path), original) << "written while the disk refused";

            FaultyVfs::faults() = {};
            store.setInt("numberOfGameOver", 8); // the disk is back: this write tries again
            EXPECT_EQ(store.sessionOnly(), !c.valuesReadable);
        }
        SqliteStore reopened(path);
        EXPECT_TRUE(keptAsideFiles(dir).empty());
        EXPECT_EQ(reopened.getInt("iCoins_available"), 255);
        if (c.valuesReadable) {
            EXPECT_EQ(reopened.getInt("Highscore"), 300);
            EXPECT_EQ(reopened.getInt("numberOfGameOver"), 8);
        } else { // a session that started from defaults never writes over the file
            EXPECT_EQ(reopened.getInt("Highscore"), 207);
            EXPECT_FALSE(reopened.hasKey("numberOfGameOver"));
        }
    }
}

// A WAL with commits the file itself does not hold, and a disk that cannot make the -shm to read
// it: the main file alone is an older state, so the session must neither start from it nor, once
// the disk recovers, write its state over the WAL's newer values.
TEST_F(FaultyDisk, AWaitingWalIsNeverWrittenOver) {
    const std::pair<const char*, FaultyVfs::Faults> cases[] = {
        {"no room for the -shm", {.shmMap = SQLITE_IOERR_SHMSIZE}},
        {"a read-only mount", {.readOnly = true}},
    };
    for (const auto& [name, faults] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        TempDir snapshot; // the files as a killed game left them: the file, its WAL, no -shm
        {
            SqliteStore store(dir / "save.db");
            store.setInt("Highscore", 100);
            store.setInt("iCoins_available", 40);
            store.flush();
            store.waitUntilSynced(); // the file holds these
            store.setInt("Highscore", 250);
            store.setInt("iCoins_available", 90);
            store.setString("All_Unlocked_Ballskin_IDs", "0,1,6");
            for (const char* name : {"save.db", "save.db-wal"})
                std::filesystem::copy_file(dir / name, snapshot / name);
        }
        ASSERT_GT(std::filesystem::file_size(snapshot / "save.db-wal"), 0u);
        const auto crashedCopy = [&](const TempDir& to) {
            for (const char* name : {"save.db", "save.db-wal"})
                std::filesystem::copy_file(snapshot / name, to / name);
            return to / "save.db";
        };
        {
            TempDir check;
            ASSERT_EQ(SqliteStore(crashedCopy(check)).getInt("Highscore"), 250)
                << "the WAL holds no newer values";
        }
        TempDir crashed;
        const auto path = crashedCopy(crashed);

        FaultyVfs::faults() = faults;
        {
            SqliteStore store(path, config);
            EXPECT_TRUE(store.sessionOnly());
            EXPECT_NE(store.getInt("Highscore"), 100) << "started on the file without its WAL";
            store.setInt("numberOfGameOver", 3);
            FaultyVfs::faults() = {}; // the disk recovers
            store.setInt("numberOfGameOver", 4);
            store.flush();
        }
        SqliteStore reopened(path);
        EXPECT_TRUE(keptAsideFiles(crashed).empty());
        EXPECT_EQ(reopened.getInt("Highscore"), 250);
        EXPECT_EQ(reopened.getInt("iCoins_available"), 90);
        EXPECT_EQ(reopened.getString("All_Unlocked_Ballskin_IDs"), "0,1,6");
    }
}

// A store that cannot write keeps a group for the session, and says it did not save it: the
// caller (a purchase) relies on that answer to undo what the player would otherwise lose.
TEST_F(FaultyDisk, AStoreThatCannotWriteSaysAGroupWasNotSaved) {
    for (const bool readOnlyMount : {true, false}) {
        SCOPED_TRACE(readOnlyMount ? "a read-only mount" : "a lock held by another program");
        TempDir dir;
        const auto path = dir / "save.db";
        { SqliteStore(path).setInt("iCoins_available", 50); }
        const std::string original = readBytes(path);

        sqlite3* other = nullptr;
        if (readOnlyMount) {
            FaultyVfs::faults().readOnly = true;
        } else {
            ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
        }
        {
            SqliteStore store(path, SqliteStoreConfig{.busyTimeoutMs = 0,
                                                      .retryInterval = std::chrono::hours(1),
                                                      .vfs = FaultyVfs::name()});
            ASSERT_TRUE(store.sessionOnly());
            bool ran = false;
            EXPECT_FALSE(store.writeAtomically([&] {
                ran = true;
                store.setInt("iCoins_available", 20);
                store.setString("All_Unlocked_Ballskin_IDs", "0,1,4");
            }));
            EXPECT_TRUE(ran);
            EXPECT_EQ(store.getInt("iCoins_available"), 20); // for the session
            EXPECT_EQ(readBytes(path), original);
            FaultyVfs::faults() = {};
            store.setInt("iCoins_available", 50); // undone, as the shop does
        }
        if (other) {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        SqliteStore reopened(path);
        EXPECT_EQ(reopened.getInt("iCoins_available"), 50);
    }
}

// A group whose COMMIT fails is rolled back: left open, it would swallow every later write.
TEST_F(FaultyDisk, AGroupWhoseCommitFailsIsRolledBackAndLaterWritesReachTheFile) {
    TempDir dir;
    const auto path = dir / "save.db";
    {
        SqliteStore store(path, config);
        store.setInt("Highscore", 10);
        EXPECT_FALSE(store.writeAtomically([&] {
            store.setInt("iCoins_available", 5);
            store.setString("All_Unlocked_Ballskin_IDs", "0,1,4");
            FaultyVfs::faults().walWrite = SQLITE_BUSY; // the COMMIT's WAL write fails
        }));
        FaultyVfs::faults() = {};
        store.setInt("Highscore", 11);
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getInt("Highscore"), 11);
    EXPECT_EQ(reopened.getInt("iCoins_available"), 5);
    EXPECT_EQ(reopened.getString("All_Unlocked_Ballskin_IDs"), "0,1,4");
}

// A group that cannot begin (another connection holds the write lock) waits for the lock, for
// more than one busy timeout; if it is not freed in time, nothing of the group is made, in the file or in
// memory.
TEST(SqliteStore, AGroupThatCannotBeginWaitsAndThenWritesNothing) {
    struct Case {
        const char* name;
        int lockHeldMs; // -1: never released
        bool saved;
    };
    const Case cases[] = {{"a lock freed during the wait", 100, true},
                          {"a lock freed in the second round of waiting", 450, true},
                          {"a lock held throughout", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir / "save.db";
        SqliteStore store(path, SqliteStoreConfig{.busyTimeoutMs = 300});
        store.setInt("iCoins_available", 50);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread release;
        if (c.lockHeldMs >= 0)
            release = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.lockHeldMs));
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            });
        bool ran = false;
        const bool saved = store.writeAtomically([&] {
            ran = true;
            store.setInt("iCoins_available", 20);
            store.setString("All_Unlocked_Ballskin_IDs", "0,1,4");
        });
        if (release.joinable()) release.join();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(ran, c.saved);
        EXPECT_EQ(store.getInt("iCoins_available"), c.saved ? 20 : 50);
        SqliteStore reopened(path);
        EXPECT_EQ(reopened.getInt("iCoins_available"), c.saved ? 20 : 50);
        EXPECT_EQ(reopened.hasKey("All_Unlocked_Ballskin_IDs"), c.saved);
    }
}

// SQLite's own names stop at 512 bytes; the system's paths go much further. Every length around
// that limit is tried, where the store switches from opening the file by its own name to
// opening it through its directory.
TEST(SqliteStore, ValuesSurviveReopeningAtAnyPathLength) {
    std::vector<std::size_t> lengths = {100, 600, 3000};
    for (std::size_t length = 470; length <= 530; ++length)
        lengths.push_back(length);
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string file = "save.db";
        std::filesystem::path deep = dir.path();
        ASSERT_LT(deep.native().size() + 2 + file.size(), length);
        // Directories of up to 200 characters, the last one just long enough that the saved
        // state's path is exactly `length` characters.
        for (;;) {
            const std::size_t left = length - deep.native().size() - 1 - file.size();
            if (left <= 200) {
                deep /= std::string(left - 1, 'd');
                break;
            }
            deep /= std::string(std::min<std::size_t>(200, left - 10), 'd');
        }
        ASSERT_EQ((deep / file).native().size(), length);
        std::filesystem::create_directories(deep);
        {
            SqliteStore store(deep / "save.db");
            EXPECT_TRUE(store.persistent());
            store.setInt("Highscore", 42);
        }
        EXPECT_TRUE(std::filesystem::exists(deep / "save.db"));
        SqliteStore reopened(deep / "save.db");
        EXPECT_EQ(reopened.getInt("Highscore"), 42);
        EXPECT_TRUE(keptAsideFiles(deep).empty());
    }
}

// What a power cut leaves is the database file as the disk holds it. Writes sit in the WAL until
// a flush folds them into the file (and syncs both): after it, the file alone holds them all.
TEST(SqliteStore, AFlushPutsEveryWriteIntoTheDatabaseFileItself) {
    for (const bool flushed : {false, true}) {
        SCOPED_TRACE(flushed ? "flushed" : "not flushed");
        TempDir dir;
        TempDir copy;
        SqliteStore store(dir / "save.db");
        store.setInt("Highscore", 120);
        store.setString("current_language", "English");
        if (flushed) {
            store.flush();
            store.waitUntilSynced();
        }
        std::filesystem::copy_file(dir / "save.db", copy / "save.db"); // the file, without its WAL

        SqliteStore fileAlone(copy / "save.db");
        EXPECT_EQ(fileAlone.getInt("Highscore"), flushed ? 120 : 0);
        EXPECT_EQ(fileAlone.getString("current_language"), flushed ? "English" : "");
    }
}

} // namespace
