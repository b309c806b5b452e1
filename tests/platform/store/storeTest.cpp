// The key-value contract every Store keeps, run against each implementation.

#include "platform/store/journalStore.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/store/sqliteStore.hpp"
#include "tests/support/fakeStorage.hpp"
#include "tests/support/tempDir.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The makers share no base class. The typed suite only needs a default constructor, because the
// fixture holds the maker as a plain member, and a make() that returns an owned Store.
struct MemoryMaker {
    std::unique_ptr<Store> make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteMaker {
    // The directory sits in the maker, not in make(), so it outlives the returned store: the store
    // is a local of the test body and is destroyed before the fixture.
    TempDir dir;
    std::unique_ptr<Store> make() { return std::make_unique<SqliteStore>(dir / "save.db"); }
};

struct JournalMaker {
    // JournalStore is given a raw pointer to this object, so the maker has to keep it alive as
    // long as the store.
    FakeStorage storage;
    std::unique_ptr<Store> make() { return std::make_unique<JournalStore>(&storage); }
};

template <class Maker>
class StoreContract : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so no keys carry over from one test to the
    // next.
    Maker maker;
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker, JournalMaker>;
TYPED_TEST_SUITE(StoreContract, Makers);

TYPED_TEST(StoreContract, AbsentKeysReadAsZeroAndEmpty) {
    // The fixture is a template here, so its members are reachable only through this->.
    auto store = this->maker.make();
    EXPECT_EQ(store->getInt("Highscore"), 0);
    EXPECT_EQ(store->getString("current_language"), "");
    EXPECT_FALSE(store->hasKey("Highscore"));
}

TYPED_TEST(StoreContract, WritesAreReadBackAtOnceAndKeysAreCaseSensitive) {
    auto store = this->maker.make();
    store->setInt("Highscore", 42);
    // Differs from the key above in case alone. A store that folded case would overwrite 42 with
    // 7.
    store->setInt("highscore", 7);
    // The two ends of the 32-bit range catch a store that narrows the number or loses its sign on
    // the way.
    store->setInt("min", std::numeric_limits<std::int32_t>::min());
    store->setInt("max", std::numeric_limits<std::int32_t>::max());
    store->setString("current_language", "Русский");
    store->setString("Last_Rank", "");

    EXPECT_EQ(store->getInt("Highscore"), 42);
    EXPECT_EQ(store->getInt("highscore"), 7);
    EXPECT_EQ(store->getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getString("current_language"), "Русский");
    EXPECT_TRUE(store->hasKey("Last_Rank")); // an empty string is a value, not an absence
}

TYPED_TEST(StoreContract, AKeyHoldsOneKindAndDeleteMakesItAbsent) {
    auto store = this->maker.make();
    store->setInt("k", 5);
    // Reading a key as the other kind gives that kind's default, with no conversion: 5 does not
    // come back as "5".
    EXPECT_EQ(store->getString("k"), "");
    store->setString("k", "text");
    EXPECT_EQ(store->getInt("k"), 0);
    EXPECT_EQ(store->getString("k"), "text");
    store->deleteKey("k");
    // Deleting a key that was not there has to pass quietly.
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("k"));
    EXPECT_EQ(store->getString("k"), "");
}

TEST(MemoryStore, RecordsWritesInOrder) {
    MemoryStore store;
    store.setInt("a", 1);
    store.setString("b", "x");
    store.deleteKey("a");
    EXPECT_EQ(store.writeLog(),
              (std::vector<StoreWrite>{StoreWrite::ofInt("a", 1), StoreWrite::ofString("b", "x"),
                                       StoreWrite::ofDelete("a")}));
}

TEST(MemoryStore, RecordedWritesKeepTheirOwnKeysAndTextsWhateverTheCallersDoWithTheirs) {
    // Long enough to need heap storage in the common std::string implementations, so a log that
    // kept only views would be left pointing at changed or freed memory.
    const std::string longKey = "a key longer than any short string";
    const std::string longText(40, 'x');
    MemoryStore store;
    {
        std::string key = longKey;
        std::string text = longText;
        store.setString(key, text);
        store.setInt(key, 7);
        key.assign(60, '?'); // the callers' strings change and go
        text.assign(60, '?');
    }
    // A later write to the same key must add a third entry and leave the first one's text as it
    // was.
    store.setString(longKey, "short");
    EXPECT_EQ(store.writeLog(),
              (std::vector<StoreWrite>{StoreWrite::ofString(longKey, longText), StoreWrite::ofInt(longKey, 7),
                                       StoreWrite::ofString(longKey, "short")}));
    EXPECT_EQ(store.getString(longKey), "short");
}

TEST(ActiveStore, StandsInUntilOneIsInstalled) {
    Store::active().setInt("k", 3);
    MemoryStore installed;
    Store::setActive(&installed);
    EXPECT_EQ(Store::active().getInt("k"), 0);
    Store::active().setInt("k", 9);
    EXPECT_EQ(installed.getInt("k"), 9);
    Store::setActive(nullptr);
    EXPECT_EQ(Store::active().getInt("k"), 3);
}

} // namespace
