// The front end's guards around the saved state: one copy of the game per data directory, and
// a store that cannot write says so on screen, and the store syncs at the quiet moments.

#include "platform/app/dataDirectoryLock.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/app/gameRunner.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/store/sqliteStore.hpp"
#include "tests/support/tempDir.hpp"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace platform;

// A file system that refuses flock, for the tests that set it: this program's flock answers
// ENOLCK then, and is the system's otherwise.
namespace {
// Read by the flock below on every call in this program, so a test that sets it must set it back
// before other tests take locks.
bool flockRefused = false;
}
// With the C library's name and signature, this definition is the one the linker binds the
// program's flock calls to.
extern "C" int flock(int fd, int operation) {
    if (flockRefused) {
        // ENOLCK means that the lock can't be provided at all. A lock held by someone else would
        // be EWOULDBLOCK, which has to lead to a refusal instead.
        errno = ENOLCK;
        return -1;
    }
    // The raw system call is needed because calling flock by name here would only call this
    // function again.
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

namespace {

TEST(DataDirectoryLock, ASecondCopyOnTheSameDirectoryIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    TempDir otherDir;
    std::string error;
    // A flock lock belongs to the open file, not to the process, so a single test can play both
    // copies of the game.
    auto first = DataDirectoryLock::take(dir.path(), error);
    ASSERT_TRUE(first);
    EXPECT_TRUE(DataDirectoryLock::take(otherDir.path(), error)) << "another directory is not held";

    // Emptied first, so that the message found below must come from this refusal.
    Log::clear();
    EXPECT_FALSE(DataDirectoryLock::take(dir.path(), error));
    EXPECT_NE(error.find("already running"), std::string::npos);
    EXPECT_TRUE(Log::contains(LogLevel::error, "already running"));

    first.reset();
    // Cleared so that the last check shows that a successful take leaves no error behind.
    error.clear();
    EXPECT_TRUE(DataDirectoryLock::take(dir.path(), error));
    EXPECT_TRUE(error.empty());
}

// The whole start: a second prepareRun on a held directory fails before it opens the store.
TEST(DataDirectoryLock, PrepareRunRefusesAHeldDirectoryWithoutTouchingTheSave) {
    TempDir dir;
    std::string error;
    // The lock lasts as long as this object, so it has to stay in scope while prepareRun is tried.
    auto held = DataDirectoryLock::take(dir.path(), error);
    ASSERT_TRUE(held);
    Options options;
    options.dataDir = dir.path();
    EXPECT_NE(prepareRun(options).find("already running"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / SqliteStore::fileName));
}

TEST(DataDirectoryLock, NoSecondCopyStartsWhateverIsDoneToTheLockFile) {
    struct Case {
        const char* what;
        void (*done)(const std::filesystem::path& lockFile);
    };
    // The deletion happens after the first copy has its lock; the other rows put something in the
    // lock file's place before any copy starts.
    const Case cases[] = {
        {"deleted under the first copy", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        {"a directory in its place",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a link to another file",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.string() + ".target", f); }},
        {"a FIFO in its place",
         [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path lockFile = dir / DataDirectoryLock::fileName;
        std::string error;
        // rfind with position 0 tests for a prefix. Only the "deleted" row waits, because its file
        // doesn't exist until the first take.
        if (std::string(c.what).rfind("deleted", 0) != 0) c.done(lockFile); // there before the start
        auto first = DataDirectoryLock::take(dir.path(), error);
        ASSERT_TRUE(first);
        // The first copy must really hold a lock even with a directory, link or FIFO at that path,
        // not just be let through without one.
        EXPECT_TRUE(first->held());
        if (std::string(c.what).rfind("deleted", 0) == 0) c.done(lockFile);
        EXPECT_FALSE(DataDirectoryLock::take(dir.path(), error)) << "a second copy is refused";
        EXPECT_NE(error.find("already running"), std::string::npos);
        // The link's target doesn't exist, so opening through the link to create a lock file would
        // have made it appear.
        EXPECT_FALSE(std::filesystem::exists(lockFile.string() + ".target")) << "a link is never followed";
    }
}

TEST(DataDirectoryLock, WhereNoLockCanBeHeldTheSaveIsReadAndNothingIsWritten) {
    TempDir dir;
    {
        // The inner scope closes this store before the run opens the same file, leaving 1121 as
        // the value that must survive.
        SqliteStore earlier(dir / SqliteStore::fileName);
        earlier.setInt("Highscore", 1121);
    }
    flockRefused = true;
    std::string error;
    auto lock = DataDirectoryLock::take(dir.path(), error);
    ASSERT_TRUE(lock);
    // An object comes back although no lock is held. That sets this case apart from a second copy,
    // where take returns nothing.
    EXPECT_FALSE(lock->held());

    Log::clear();
    Options options;
    options.dataDir = dir.path();
    // prepareRun returns its error text, and an empty string means success: the game starts, but
    // without saving.
    ASSERT_EQ(prepareRun(options), "");
    EXPECT_TRUE(Log::contains(LogLevel::error, "saves nothing"));
    Store& store = Store::active();
    EXPECT_EQ(store.getInt("Highscore"), 1121);
    EXPECT_TRUE(store.sessionOnly()) << "the scenes show the line";
    store.setInt("Highscore", 840);
    // The atomic write reports failure to its caller, while the plain setInt above returns nothing
    // to check.
    EXPECT_FALSE(store.writeAtomically([&] { store.setInt("iCoins_available", 5); }));
    store.flush();
    flockRefused = false;

    // A fresh store reads what is on disk: neither the 840 nor the coins may have reached it, even
    // after the flush.
    SqliteStore reopened(dir / SqliteStore::fileName);
    EXPECT_EQ(reopened.getInt("Highscore"), 1121);
    EXPECT_FALSE(reopened.hasKey("iCoins_available"));
}

TEST(StoreKeeper, ASceneShowsALineWhileTheStoreCannotWrite) {
    struct Case {
        const char* name;
        bool canWrite;
    };
    for (const Case c :
         {Case{"a store that writes", true}, Case{"a store kept for the session only", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The parent directory is missing, so the database file can't be created and the store
        // lasts for the session only.
        SqliteStore store(c.canWrite ? dir / "save.db" : dir / "no-such-dir" / "save.db");
        Store::setActive(&store);
        EngineHost host;
        host.engine().loadSceneNow([](Scene& scene) { scene.createGameObject("Title"); });
        // The comparison covers both rows: the notice object must exist exactly when the store
        // can't write.
        EXPECT_EQ(host.engine().findGameObject(StoreKeeper::noticeObjectName) != nullptr, !c.canWrite);
        // The active store is a plain pointer to a local, so it is cleared before that local is
        // destroyed.
        Store::setActive(nullptr);
    }
}

// Keeps its values in memory and only counts the sync requests, so no disk is involved.
class FlushCountingStore : public MemoryStore {
  public:
    void flush() override { ++flushes; }
    int flushes = 0;
};

TEST(StoreKeeper, TheStoreSyncsAtSceneLoadsAndFocusLossOnly) {
    struct Case {
        const char* name;
        void (*moment)(EngineHost& host);
        int flushes;
    };
    const Case cases[] = {
        {"a frame of play", [](EngineHost&) {}, 0},
        {"a scene load",
         [](EngineHost& host) {
             host.engine().loadScene([](Scene& scene) { scene.createGameObject("Next"); });
         },
         1},
        {"losing focus",
         [](EngineHost&) {
             InputEvent event;
             event.type = InputEvent::Type::focusLost;
             Input::pushEvent(event);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlushCountingStore store;
        Store::setActive(&store);
        {
            EngineHost host;
            host.engine().loadSceneNow([](Scene& scene) { scene.createGameObject("Title"); });
            host.tick(1.f / 60.f);
            // The first scene load may sync as well, so counting starts only once the host has
            // settled.
            store.flushes = 0;
            c.moment(host);
            // This frame gives the host the chance to act on the requested load or the queued
            // focus event before the count is read.
            host.tick(1.f / 60.f);
            EXPECT_EQ(store.flushes, c.flushes);
        }
        // Input is shared by the whole process, so without a reset the focus loss could carry over
        // into later tests.
        Input::reset();
        Store::setActive(nullptr);
    }
}

} // namespace
