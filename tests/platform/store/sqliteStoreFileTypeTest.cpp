// What SqliteStore does when its file, or the -wal or -shm beside it, is not a plain file: it
// neither waits nor follows, says what it found, and keeps the session in memory.

#include "platform/core/log.hpp"
#include "platform/store/sqliteStore.hpp"
#include "tests/support/tempDir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// Puts a store at a path where the file system holds something unexpected, or pulls the file away
// beneath an open one, then checks its answers against the log. Both tests clear the shared log
// just before the step under test, so an earlier message can't satisfy a check.
TEST(SqliteStore, AFifoDirectoryOrLinkInPlaceOfTheSaveIsNeitherOpenedNorFollowed) {
    struct Case {
        const char* what;
        const char* suffix;
        const char* logged;
    };
    const Case cases[] = {
        {"a FIFO as save.db", "", "is a FIFO"},
        {"a FIFO as its -wal", "-wal", "is a FIFO"},
        {"a directory as save.db", "", "is a directory"},
        {"a link to a save elsewhere", "", "is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path save = dir / SqliteStore::fileName;
        // An empty suffix plants the object at the save's own path; "-wal" plants it beside a save
        // that does not exist yet.
        const std::filesystem::path planted = save.string() + c.suffix;
        const std::filesystem::path elsewhere = dir / "elsewhere.db";
        const std::string what = c.what;
        // The label picks what is planted, so rewording one can change its case: without "FIFO" or
        // "directory" in it, a symbolic link is made.
        if (what.find("FIFO") != std::string::npos) {
            ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
        } else if (what.find("directory") != std::string::npos) {
            std::filesystem::create_directory(planted);
        } else {
            {
                // The inner scope closes this store before the link to its file exists.
                SqliteStore other(elsewhere);
                other.setInt("Highscore", 7);
            }
            std::filesystem::create_symlink(elsewhere, planted);
        }
        Log::clear();
        SqliteStore store(save);
        EXPECT_TRUE(store.sessionOnly());
        EXPECT_TRUE(Log::contains(LogLevel::error, c.logged));
        EXPECT_FALSE(Log::contains(LogLevel::error, "disk I/O error"));
        store.setInt("Highscore", 1);
        EXPECT_EQ(store.getInt("Highscore"), 1);
        // Only the link case creates this file. There the 1 stored above must not have replaced
        // its 7.
        if (std::filesystem::exists(elsewhere)) {
            SqliteStore other(elsewhere);
            EXPECT_EQ(other.getInt("Highscore"), 7) << "the link's target is not written";
        }
    }
}

} // namespace

namespace {

TEST(SqliteStore, ASaveDeletedWithItsDirectoryMidRunIsNoticedAtTheNextQuietMoment) {
    TempDir dir;
    const std::filesystem::path folder = dir / "data";
    std::filesystem::create_directory(folder);
    SqliteStore store(folder / SqliteStore::fileName);
    store.setInt("Highscore", 10);
    store.flush();
    store.waitUntilSynced();
    EXPECT_FALSE(store.sessionOnly());

    // Unlinking leaves already open descriptors usable, so the next write can still succeed.
    std::filesystem::remove_all(folder);
    Log::clear();
    store.setInt("Highscore", 20); // into the deleted file: nothing can tell yet
    store.flush();
    // No waitUntilSynced() comes first, so the loss must show as soon as flush() returns.
    EXPECT_TRUE(store.sessionOnly()) << "the scenes show the line from here";
    EXPECT_TRUE(Log::contains(LogLevel::error, "was deleted or replaced"));
    EXPECT_EQ(store.getInt("Highscore"), 20);
}

} // namespace
