// The front end's guards around the saved state: one copy of the game per data directory, and
// a store that cannot write says so on screen, and the store syncs at the quiet moments.

#include "platform/app/dataDirectoryLock.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/app/gameRunner.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/store/sqliteStore.hpp"
#include "tests/store/tempDir.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The lock lasts as long as the object that take() returns, and a second take() is refused even
// within the same process, which is what lets one test play both copies.
TEST(DataDirectoryLock, ASecondCopyOnTheSameDirectoryIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    TempDir otherDir;
    std::string error;
    auto first = DataDirectoryLock::take(dir.path(), error);
    ASSERT_TRUE(first);
    // The returned lock is a temporary, so this directory is released again at the end of the
    // statement.
    EXPECT_TRUE(DataDirectoryLock::take(otherDir.path(), error)) << "another directory is not held";

    // Clearing first ensures that the logged line found below comes from this refusal.
    Log::clear();
    EXPECT_FALSE(DataDirectoryLock::take(dir.path(), error));
    EXPECT_NE(error.find("already running"), std::string::npos);
    EXPECT_TRUE(Log::contains(LogLevel::error, "already running"));

    first.reset();
    // Emptied so that the last check shows a successful take() leaves no message behind.
    error.clear();
    EXPECT_TRUE(DataDirectoryLock::take(dir.path(), error));
    EXPECT_TRUE(error.empty());
}

// The whole start: a second prepareRun on a held directory fails before it opens the store.
TEST(DataDirectoryLock, PrepareRunRefusesAHeldDirectoryWithoutTouchingTheSave) {
    TempDir dir;
    std::string error;
    auto held = DataDirectoryLock::take(dir.path(), error);
    ASSERT_TRUE(held);
    Options options;
    options.dataDir = dir.path();
    // prepareRun reports failure through the text it returns. The missing save file then shows
    // that the refusal came before the store was opened.
    EXPECT_NE(prepareRun(options).find("already running"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / SqliteStore::fileName));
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
        // The second path lies in a directory that does not exist, so the database file cannot be
        // created there.
        SqliteStore store(c.canWrite ? dir / "save.db" : dir / "no-such-dir" / "save.db");
        Store::setActive(&store);
        EngineHost host;
        host.engine().loadSceneNow([](Scene& scene) { scene.createGameObject("Title"); });
        // The notice object must exist exactly when the store cannot write; a working store must
        // leave the scene without it.
        EXPECT_EQ(host.engine().findGameObject(StoreKeeper::noticeObjectName) != nullptr, !c.canWrite);
        // The active store is a pointer to a local, so it is withdrawn before that local is
        // destroyed.
        Store::setActive(nullptr);
    }
}

// Counts sync requests in place of performing them, so a test can tell how many a moment caused.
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
            // The inner block destroys the host while the store is still active and alive.
            EngineHost host;
            host.engine().loadSceneNow([](Scene& scene) { scene.createGameObject("Title"); });
            host.tick(1.f / 60.f);
            // The first scene load and frame may sync as well, so counting starts only after them.
            store.flushes = 0;
            c.moment(host);
            // Gives a requested scene load or a pushed event a frame in which to take effect.
            host.tick(1.f / 60.f);
            EXPECT_EQ(store.flushes, c.flushes);
        }
        // Input state is shared by the whole process, so the focus loss must not carry over into
        // later tests.
        Input::reset();
        Store::setActive(nullptr);
    }
}

} // namespace
