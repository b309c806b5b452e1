// The browser's saved state on a storage in memory: groups that land whole whatever moment the
// page is closed at, journals and items that are not ours kept aside alone, a storage that fills
// up half-way through a group.

#include "platform/store/journalStore.hpp"

#include "platform/core/log.hpp"
#include "tests/support/fakeStorage.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Items = std::map<std::string, std::string, std::less<>>;

// A purchase as the shop writes it: coins taken, the item owned and chosen.
void buySkin(Store& store) {
    // Three values and one deletion make up the group. On storage that is six changes: the journal
    // written, four items changed and the journal removed. The cuts and room limits in the tests
    // below count on this number.
    store.writeAtomically([&] {
        store.setInt("iCoins_available", 750);
        store.setString("All_Unlocked_Ballskin_IDs", "0,1,2");
        store.setInt("CurrentBall_skin", 2);
        store.deleteKey("NewPlayer_Status");
    });
}

// Items are stored under the "hopline/" prefix, with "i:" before a number and "s:" before a text.
// Highscore takes no part in the purchase, so it shows whether a group disturbs other values.
const Items beforePurchase = {{"hopline/iCoins_available", "i:1000"},
                              {"hopline/All_Unlocked_Ballskin_IDs", "s:0,1"},
                              {"hopline/CurrentBall_skin", "i:0"},
                              {"hopline/NewPlayer_Status", "i:1"},
                              {"hopline/Highscore", "i:4321"}};

TEST(JournalStore, APurchaseLandsWholeWhateverChangeThePageIsClosedAfter) {
    // Every cut: after the journal, after each item, before the journal goes, after it.
    for (int cut = 0; cut <= 6; ++cut) {
        SCOPED_TRACE("page closed after " + std::to_string(cut) + " changes");
        FakeStorage storage;
        storage.items = beforePurchase;
        {
            JournalStore store(&storage);
            // Set after the store has opened, so the count covers the purchase alone.
            storage.changesLeft = cut;
            storage.stopsSilently = true;
            buySkin(store);
        }
        // Lifts the limit, because opening again has to write the items and remove the journal.
        storage.changesLeft = -1;
        JournalStore reopened(&storage);
        // With cut 0 not even the journal was written, so the old values stand. From cut 1 on the
        // journal is complete, and opening finishes the group however many items had landed.
        const bool bought = cut > 0; // the journal was down
        EXPECT_EQ(reopened.getInt("iCoins_available"), bought ? 750 : 1000);
        EXPECT_EQ(reopened.getString("All_Unlocked_Ballskin_IDs"), bought ? "0,1,2" : "0,1");
        EXPECT_EQ(reopened.getInt("CurrentBall_skin"), bought ? 2 : 0);
        EXPECT_EQ(reopened.hasKey("NewPlayer_Status"), !bought);
        EXPECT_EQ(reopened.getInt("Highscore"), 4321);
        // Holds for every cut: a journal found at opening is applied and then removed, so it
        // cannot be applied again over later values.
        EXPECT_FALSE(storage.items.count(std::string(JournalStore::journalKey)));
        EXPECT_TRUE(reopened.persistent());
        // What the reopened store read is in place in the storage, not only in memory.
        EXPECT_EQ(storage.items["hopline/iCoins_available"], bought ? "i:750" : "i:1000");
    }
}

TEST(JournalStore, AJournalTheLastBuildLeftIsReadAsItsJavaScriptWroteIt) {
    FakeStorage storage;
    // A journal is a JSON list of pairs of a key without its prefix and a stored value, and null
    // means the key is deleted. The escapes include a surrogate pair, which must be joined into
    // one character when read.
    storage.items = {{"hopline/current_language", "s:English"},
                     {std::string(JournalStore::journalKey),
                      R"([["current_language","s:Espa\u00f1ol \"1\"\\ \ud83d\ude00"],["Last_Rank","s:"],)"
                      R"(["Sound_Status","i:-7"],["gone",null]])"},
                     {"hopline/gone", "i:1"}};
    Log::clear();
    JournalStore store(&storage);
    EXPECT_EQ(store.getString("current_language"), "Español \"1\"\\ 😀");
    // "s:" is a text of length zero, which is present and differs from a deleted key.
    EXPECT_TRUE(store.hasKey("Last_Rank"));
    EXPECT_EQ(store.getInt("Sound_Status"), -7);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_TRUE(Log::contains(LogLevel::info, "left unfinished"));
    EXPECT_EQ(storage.items.count(std::string(JournalStore::journalKey)), 0u);
}

TEST(JournalStore, JournalTextRoundTripsEveryByteTheGameCanWrite) {
    std::string awkward = "quote \" backslash \\ tab \t newline \n nul ";
    // Added on its own, because a NUL inside the literal would end the string there.
    awkward += '\0';
    awkward += " \x1f end é 😀";
    // Covers a quote in a key, the lowest 32-bit number and a write without a value, which stands
    // for a deletion.
    const std::vector<JournalStore::Write> group = {
        {"k \"1\"", "s:" + awkward}, {"n", "i:-2147483648"}, {"gone", {}}};
    std::vector<JournalStore::Write> back;
    ASSERT_TRUE(JournalStore::decodeJournal(JournalStore::encodeJournal(group), back));
    EXPECT_EQ(back, group);
}

TEST(JournalStore, AMalformedJournalIsKeptAsideAndTheValuesReadAsTheyAre) {
    const std::vector<std::string> malformed = {
        R"([["Highscore","i:9)",              // cut off mid-write
        R"({"Highscore":"i:9"})",             // not a list of writes
        R"([["Highscore","i:99999999999"]])", // a value out of form
        R"([["Highscore","x:9"]])",           // a kind that is not ours
        R"([["Highscore"]])",                 // a write with no value
        R"([["Highscore","i:9"]] trailing)",  // more than a journal
        "",
    };
    // The whole journal is refused if any part of it is out of form. Several of these hold a
    // readable new value of 9, and none of it may reach Highscore.
    for (const std::string& journal : malformed) {
        SCOPED_TRACE(journal);
        FakeStorage storage;
        storage.items = {{"hopline/Highscore", "i:5"}, {std::string(JournalStore::journalKey), journal}};
        JournalStore store(&storage);
        EXPECT_EQ(store.getInt("Highscore"), 5);
        EXPECT_EQ(storage.items.count(std::string(JournalStore::journalKey)), 0u);
        // The text is kept exactly as found, under its own key behind a numbered prefix, so
        // nothing is lost and the next opening does not meet it again.
        EXPECT_EQ(storage.items["hopline-kept/1/hopline~journal"], journal);
        // A bad journal is no reason to stop saving; the store goes on writing to the storage.
        EXPECT_TRUE(store.persistent());
    }
}

TEST(JournalStore, ItemsThatAreNotOursAreKeptAsideAloneAndEveryOtherValueKept) {
    std::string withNul = "s:Eng";
    withNul += '\0';
    withNul += "lish";
    FakeStorage storage;
    storage.items = {
        {"hopline/iCoins_available", "i:777"},
        {"hopline/Highscore", "i:4321"},
        {"hopline/current_language", withNul},       // a NUL is text like any other
        {"hopline/unused", "lots"},                  // another script's
        {"hopline/PlayCount", "i:99999999999"},      // beyond 32 bits
        {"hopline/ControlType", "i:+1"},             // not as the game writes a number
        {"hopline/Sound_Status", "i:"},              // cut off
        {"hopline-kept/1/hopline/unused", "older"},  // kept aside by an earlier start
        {"hopline-kept/1/hopline/Highscore", "i:5"}, // kept items are never read back as values
        {"other-site/Highscore", "i:1"},
    };
    Log::clear();
    JournalStore store(&storage);
    EXPECT_EQ(store.getInt("iCoins_available"), 777);
    EXPECT_EQ(store.getInt("Highscore"), 4321);
    // The first two characters are the "s:" mark, and the rest must come back whole, with the NUL
    // in the middle.
    EXPECT_EQ(store.getString("current_language"), withNul.substr(2));
    for (const char* bad : {"unused", "PlayCount", "ControlType", "Sound_Status"})
        EXPECT_FALSE(store.hasKey(bad)) << bad;
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/unused"], "older");
    // Number 1 was already taken for this key, so the new copy goes to 2 and the older one stays.
    // The numbers are chosen per key, which is why PlayCount below still gets 1.
    EXPECT_EQ(storage.items["hopline-kept/2/hopline/unused"], "lots");
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/PlayCount"], "i:99999999999");
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/ControlType"], "i:+1");
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/Sound_Status"], "i:");
    EXPECT_EQ(storage.items.count("hopline/unused"), 0u);
    EXPECT_EQ(storage.items["other-site/Highscore"], "i:1");
    // One error for each of the four items moved aside. The other site's item and the copies kept
    // earlier are not counted.
    EXPECT_EQ(Log::count(LogLevel::error), 4);

    // The kept items stay out of the way of later writes and later starts.
    store.setInt("PlayCount", 2);
    // A second opening shows that the key can be used again after its bad value was moved, and
    // that the kept copy is not taken for the value.
    JournalStore reopened(&storage);
    EXPECT_EQ(reopened.getInt("PlayCount"), 2);
    EXPECT_EQ(reopened.getInt("Highscore"), 4321);
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/PlayCount"], "i:99999999999");
}

TEST(JournalStore, AValueOfTheOtherKindReadsAsAbsentWithALogLineAndIsKeptBeforeItIsWrittenOver) {
    FakeStorage storage;
    storage.items = {{"hopline/iCoins_available", "s:lots"}, {"hopline/current_language", "i:3"}};
    Log::clear();
    JournalStore store(&storage);
    EXPECT_EQ(store.getInt("iCoins_available"), 0);
    // Read a second time on purpose: the warning comes once per key, so the three reads of two
    // keys leave two warnings.
    EXPECT_EQ(store.getInt("iCoins_available"), 0);
    EXPECT_EQ(store.getString("current_language"), "");
    EXPECT_EQ(Log::count(LogLevel::warning), 2); // once a key
    EXPECT_TRUE(Log::contains(LogLevel::warning, "\"iCoins_available\" holds a text"));

    // The first write over a value of the other kind copies the old item aside before replacing
    // it, so "s:lots" can still be found afterwards.
    store.setInt("iCoins_available", 10);
    store.setString("current_language", "English");
    store.setInt("iCoins_available", 11); // the game's own value now: nothing more is kept
    EXPECT_EQ(storage.items["hopline/iCoins_available"], "i:11");
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/iCoins_available"], "s:lots");
    EXPECT_EQ(storage.items["hopline-kept/1/hopline/current_language"], "i:3");
    EXPECT_EQ(storage.items.count("hopline-kept/2/hopline/iCoins_available"), 0u);
}

TEST(JournalStore, AStorageFullBeforeTheJournalKeepsNothingAndSaysTheGroupWasNotSaved) {
    FakeStorage storage;
    storage.items = beforePurchase;
    bool told = false;
    JournalStore store(&storage, {}, [&] { told = true; });
    // Not one change fits, so the group fails at its journal, before any item is touched.
    storage.changesLeft = 0;
    Log::clear();
    // buySkin() opens a group of its own inside this one. The outer call gives the result, and the
    // inner writes have to share its fate.
    EXPECT_FALSE(store.writeAtomically([&] { buySkin(store); }));
    EXPECT_TRUE(told);
    EXPECT_TRUE(store.sessionOnly());
    EXPECT_TRUE(Log::contains(LogLevel::error, "QuotaExceededError"));
    // The whole map is compared, so neither a partial journal nor a single changed item may be
    // left behind.
    EXPECT_EQ(storage.items, beforePurchase);
    EXPECT_EQ(store.getInt("iCoins_available"), 750); // the session goes on with what it wrote
}

TEST(JournalStore, AStorageThatFillsUpHalfWayThroughAGroupLandsItWholeAtTheNextOpen) {
    // With room 1 just the journal fits, and with room 3 two of the four items follow it. In no
    // round is there room to finish the items or to remove the journal.
    for (int room = 1; room <= 3; ++room) { // the journal and 0 to 2 of the items
        SCOPED_TRACE("room for " + std::to_string(room) + " changes");
        FakeStorage storage;
        storage.items = beforePurchase;
        {
            JournalStore store(&storage);
            storage.changesLeft = room;
            // True means the group will survive, not that its items are in place: the journal is
            // complete and the next opening can finish the work.
            EXPECT_TRUE(store.writeAtomically([&] { buySkin(store); })) << "the journal holds it";
            EXPECT_TRUE(store.sessionOnly());
            store.setInt("Highscore", 5000); // after the group: may not land under its journal
        }
        EXPECT_TRUE(storage.items.count(std::string(JournalStore::journalKey)));
        // The later write stayed in memory. While a journal is waiting, the storage must stay as
        // the group left it, or the next opening would apply old writes over newer ones.
        EXPECT_EQ(storage.items["hopline/Highscore"], "i:4321");
        storage.changesLeft = -1;
        JournalStore reopened(&storage);
        EXPECT_EQ(reopened.getInt("iCoins_available"), 750);
        EXPECT_EQ(reopened.getString("All_Unlocked_Ballskin_IDs"), "0,1,2");
        EXPECT_EQ(reopened.getInt("CurrentBall_skin"), 2);
        EXPECT_FALSE(reopened.hasKey("NewPlayer_Status"));
        EXPECT_EQ(storage.items.count(std::string(JournalStore::journalKey)), 0u);
    }
}

TEST(JournalStore, AJournalThatCannotBeAppliedForLackOfRoomIsStillWhatTheGameReads) {
    FakeStorage storage;
    storage.items = beforePurchase;
    storage.items[std::string(JournalStore::journalKey)] = R"([["iCoins_available","i:750"]])";
    // Set before the store opens, so the journal can be read but neither its item nor its own
    // removal can be written.
    storage.changesLeft = 0;
    JournalStore store(&storage);
    // The storage still says 1000. The store reads the journal's value over it, so the player sees
    // the purchase even though it could not be put in place.
    EXPECT_EQ(store.getInt("iCoins_available"), 750);
    EXPECT_TRUE(store.sessionOnly());
    EXPECT_TRUE(storage.items.count(std::string(JournalStore::journalKey))) << "kept for the next open";
}

TEST(JournalStore, WritesOutsideGroupsAreRelaxedAndGroupsAndFlushesMustLast) {
    FakeStorage storage;
    JournalStore store(&storage);
    store.setInt("Highscore", 1);
    // A single value asks for no lasting commit, which keeps frequent small writes cheap.
    EXPECT_EQ(storage.lastingCommits, 0);
    buySkin(store);
    // A group has to reach the storage for good before it counts as saved. The exact number of
    // commits is left open here.
    EXPECT_GE(storage.lastingCommits, 1);
    const int lasting = storage.lastingCommits;
    store.flush();
    EXPECT_EQ(storage.lastingCommits, lasting + 1);
}

TEST(JournalStore, NoStorageAtAllIsASessionInMemoryToldOnce) {
    int told = 0;
    // A null storage comes with the reason it is missing. The store then works from memory and
    // reports the loss through the callback.
    JournalStore store(nullptr, "SecurityError: The storage is disabled", [&] { ++told; });
    EXPECT_TRUE(store.sessionOnly());
    store.setInt("Highscore", 3);
    // False because nothing was saved, yet the writes in the group still ran and can be read for
    // the rest of the session.
    EXPECT_FALSE(store.writeAtomically([&] { store.setInt("iCoins_available", 1); }));
    EXPECT_EQ(store.getInt("Highscore"), 3);
    EXPECT_EQ(store.getInt("iCoins_available"), 1);
    // Opening, a plain write and a failed group all happened, and the player is still told just
    // once.
    EXPECT_EQ(told, 1);
}

} // namespace
