// SqliteStore: what reaches the disk, and what happens to a file that is not fit to read.

#include "platform/store/sqliteStore.hpp"

#include "game/saves/savedState.hpp"
#include "platform/core/log.hpp"
#include "tests/store/tempDir.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// The kept files that hold data: a -shm is only SQLite's index of its WAL and may come and go.
std::vector<std::filesystem::path> keptAsideFiles(const TempDir& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    // Directory iteration has no set order, so the list is sorted to let two calls be compared
    // with EXPECT_EQ.
    std::sort(found.begin(), found.end());
    return found;
}

// Works on the file through a plain SQLite connection, without going through the store.
// sqlite3_open creates a missing file, so a damage case can start from an empty directory. A
// failed ASSERT leaves only this helper; the calling test goes on.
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
        // An empty string is still a value: after reopening, hasKey must tell it from a key that
        // was never set.
        store.setString("Last_Rank", "");
        store.setString("current_language", "English");
        store.setInt("gone", 1);
        store.deleteKey("gone");
        store.setInt("changed", 1);
        // The key changes type from integer to text. After reopening, getInt must give 0, not the
        // old 1, so the two kinds of value never live on side by side under one key.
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
    // Pasted into a statement, the quote and bracket would close the literal and the rest would
    // drop the table. It serves as key and as value, and the later write of "after" needs the
    // table to be still there.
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
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqliteStore store(path);
        for (std::int32_t i = 0; i < 1000000; ++i) {
            store.setInt("key" + std::to_string(i), i * 3 + 1);
            // The number goes out only once setInt has returned, so whatever the parent reads has
            // been acknowledged by the store. _exit ends the child without running destructors or
            // the rest of the parent's tests.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(0);
    }
    // The parent must give up its own write end: while any is open, read never reports the end of
    // the pipe and the draining loop below would wait for ever.
    close(pipeFds[1]);
    std::int32_t acked = -1;
    std::int32_t received = 0;
    // The limit is tested before each read, so the loop takes 0 to 299, then 300, and stops with
    // acked at 300. If the child dies early, read comes up short and acked stays at the last whole
    // number, or at -1 if none came.
    while (received < 300 && read(pipeFds[0], &received, sizeof received) == sizeof received)
        acked = received;
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe when the kill landed count too.
    while (read(pipeFds[0], &received, sizeof received) == sizeof received)
        acked = received;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_GE(acked, 299);

    SqliteStore reopened(path);
    EXPECT_TRUE(keptAsideFiles(dir).empty());
    // Writes after the last acknowledged one may or may not be in the file, so they are not
    // checked. The expected values start at 1 (key2 holds 7) and are never 0, so a default of zero
    // cannot pass for a kept write.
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
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqliteStore store(path);
        store.writeAtomically([&] {
            store.setInt(game::keys::newPlayerSetUpStatus, 1);
            store.setString(game::keys::currentLanguage, "English");
            char halfway = 1;
            // Tells the parent that two writes of the group have been made and the group is still
            // open. The parent blocks on this byte, so the kill cannot come too early.
            if (write(pipeFds[1], &halfway, 1) != 1) _exit(3);
            pause(); // killed here, before the rest of the group
        });
        _exit(0);
    }
    close(pipeFds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeFds[0], &signal, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStore reopened(path);
    EXPECT_FALSE(reopened.hasKey(game::keys::newPlayerSetUpStatus));
    EXPECT_FALSE(reopened.hasKey(game::keys::currentLanguage));
    // True means the set-up did run on the reopened store. It would have no reason to if the
    // marker had survived the kill.
    EXPECT_TRUE(game::runFirstRunSetUp(reopened));
    EXPECT_EQ(reopened.getString(game::keys::unlockedBallSkinIds), "0,1");
}

struct DamagedCase {
    const char* name;
    // Turns a good saved state at `path` into a damaged one.
    void (*damage)(const std::filesystem::path& path);
};

// 400 values of 200 characters make about 80 kB, many database pages, so cutting the file in half
// takes away real data. The key "filler0" later shows whether anything of the old content came
// through.
void makeGoodStore(const std::filesystem::path& path) {
    SqliteStore store(path);
    for (int i = 0; i < 400; ++i)
        store.setString("filler" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const DamagedCase damagedCases[] = {
    {"garbage",
     [](const std::filesystem::path& p) { writeBytes(p, std::string(8192, '\x5a') + "not a database"); }},
    {"truncated",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         // Moves everything from the WAL into the main file and empties the WAL. Otherwise the cut
         // could miss the data, or the WAL could still supply the lost pages.
         runSql(p, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     }},
    {"truncated inside the header",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         runSql(p, "PRAGMA wal_checkpoint(TRUNCATE)");
         // An SQLite header is 100 bytes long, so 60 bytes end inside it.
         std::filesystem::resize_file(p, 60);
     }},
    {"another program's database",
     [](const std::filesystem::path& p) { runSql(p, "CREATE TABLE notes(body TEXT)"); }},
    {"a layout of another version",
     [](const std::filesystem::path& p) {
         // The table has the name the store uses, but other columns and another user_version, so
         // finding the name alone is not enough to accept the file.
         runSql(p, "CREATE TABLE saved_state(k, v); PRAGMA user_version = 7;");
     }},
    {"a value the game never writes",
     [](const std::filesystem::path& p) {
         makeGoodStore(p);
         // The file is sound as far as SQLite can tell; only this row is wrong. 99999999999 is far
         // above 2147483647, the largest 32-bit integer.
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
        // Read before the store opens the file, to show below that the kept copy is the damaged
        // file byte for byte.
        const std::string original = readBytes(path);
        Log::clear();

        {
            SqliteStore store(path);
            EXPECT_TRUE(store.persistent());
            EXPECT_FALSE(store.hasKey("filler0"));
            EXPECT_GE(Log::count(LogLevel::error), 1);
            ASSERT_FALSE(store.keptAsidePath().empty());
            EXPECT_EQ(readBytes(store.keptAsidePath()), original);

            EXPECT_TRUE(game::runFirstRunSetUp(store));
        }
        // Listed after the fresh store has closed, so that opening it again can be shown to put no
        // further file aside.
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
    // A WAL lying beside the damaged database has to be kept as well, as it may hold data the main
    // file lacks.
    writeBytes(dir / "save.db-wal", "its wal");
    { SqliteStore store(path); }
    writeBytes(path, "second damaged file");
    { SqliteStore store(path); }

    // Compares contents rather than names, which the test need not know. A multiset also counts
    // repeats, so exactly these three files must be there, none overwritten and none added.
    std::multiset<std::string> keptContents;
    for (const auto& kept : keptAsideFiles(dir))
        keptContents.insert(readBytes(kept));
    EXPECT_EQ(keptContents,
              (std::multiset<std::string>{"first damaged file", "its wal", "second damaged file"}));
}

TEST(SqliteStore, AFailedWriteIsLoggedAndTheValueKeptForTheSession) {
    TempDir dir;
    const auto path = dir / "save.db";
    // With no busy timeout a locked write fails at once instead of waiting for the other
    // connection.
    SqliteStore store(path, /*busyTimeoutMs=*/0);
    store.setInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything, so the store's next write is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::clear();
    store.setInt("blocked", 5);
    EXPECT_TRUE(Log::contains(LogLevel::error, "blocked"));
    EXPECT_EQ(store.getInt("blocked"), 5);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.setInt("after", 2); // the store goes on working once the lock is gone
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.getInt("before"), 1);
    EXPECT_EQ(reopened.getInt("after"), 2);
    // The refused value lived only in the first store's session; the later successful write did
    // not bring it to the disk.
    EXPECT_FALSE(reopened.hasKey("blocked"));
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
    // With exclusive locking mode the lock outlasts the COMMIT and goes only when the connection
    // closes, so the close must come before the file is opened again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(SqliteStore(path).getInt("Highscore"), 77);
}

TEST(SqliteStore, AnUnusablePlaceStillGivesAWorkingSessionStore) {
    TempDir dir;
    Log::clear();
    // SQLite creates a missing file but not a missing directory, so this open cannot succeed.
    SqliteStore store(dir / "no-such-dir" / "save.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_GE(Log::count(LogLevel::error), 1);
    store.setInt("k", 4);
    EXPECT_EQ(store.getInt("k"), 4);
}

} // namespace
