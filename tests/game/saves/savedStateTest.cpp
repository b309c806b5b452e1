// First-run set-up, the typed view of the saved values and the index list, driven on a memory
// store.

#include "game/saves/savedState.hpp"

#include "game/saves/indexList.hpp"
#include "platform/core/log.hpp"
#include "platform/store/memoryStore.hpp"
#include "tests/support/scriptedStore.hpp"

#include <gtest/gtest.h>

using namespace platform;
using W = StoreWrite;

namespace {

// Checks the saved-data code by comparing a store's write log, entry by entry, with keys, kinds
// and values spelt out as literals. The list below is the sequence set-up must produce, and
// several tests share it, so a changed, added or reordered starting value shows in each of them.
// The typed view is tested from both sides: setters by the single write they log, getters by raw
// values put into the store behind them. The index-list tests need no store and work on plain
// strings, with the log's warning count showing what was skipped.
const std::vector<StoreWrite> firstRunWrites = {
    W::ofInt("NewPlayerSetUp_Status", 1),
    W::ofString("current_language", "English"),
    W::ofInt("Sound_Status", 1),
    W::ofString("All_Unlocked_Ballskin_IDs", "0,1"),
    W::ofInt("CurrentBall_skin", 0),
    W::ofInt("iCoins_available", 0),
    W::ofString("All_Unlocked_Worldtypes_IDs", "0"),
    W::ofInt("Current_Worldtype", 0),
    W::ofInt("Highscore", 0),
    W::ofInt("playerHasLoggedInOnce", 0),
    W::ofInt("numberOfGameOver", 0),
    W::ofInt("Accepted_privacy_policy", 0),
    W::ofInt("PlayCount", 1),
    W::ofInt("ControlType", 1),
    W::ofString("TutorialMode", "True"),
    W::ofString("Last_Rank", ""),
    W::ofInt("AllowedToShowRating", 0),
    W::ofString("doHighScoreCelebrationInHome", "False"),
    W::ofInt("InstatitialAdsPlayedCount", 0),
};

TEST(FirstRunSetUp, AnEmptyStoreGetsEveryFirstRunValueInOrder) {
    MemoryStore store;
    EXPECT_TRUE(game::runFirstRunSetUp(store));
    // Comparing the whole log checks order and length too, so an extra write fails just as a
    // missing one does.
    EXPECT_EQ(store.writeLog(), firstRunWrites);
}

TEST(FirstRunSetUp, ErasedDataIsOverwrittenAndTheOldMarkerRemovedOnlyWhenItIsOne) {
    for (std::int32_t oldMarker : {1, 2}) {
        SCOPED_TRACE(oldMarker);
        MemoryStore store;
        store.setInt("Highscore", 950);
        store.setString("All_Unlocked_Ballskin_IDs", "0,1,4");
        store.setString("TutorialMode", "False");
        store.setInt("NewPlayer_Status", oldMarker);
        // A marker of 0 counts as not set up, just like a missing one, so set-up runs although the
        // other keys still hold values.
        store.setInt("NewPlayerSetUp_Status", 0); // what erase-data writes
        // The seeding above is logged as well; left in, it would stand ahead of the set-up writes
        // and break the comparison.
        store.clearWriteLog();

        EXPECT_TRUE(game::runFirstRunSetUp(store));
        // A copy, because the delete is appended for one round only and the shared list must stay
        // as it is for the next.
        auto expected = firstRunWrites;
        // The delete comes last, after the starting values. With an old marker of 2 no delete is
        // logged and the key stays.
        if (oldMarker == 1) expected.push_back(W::ofDelete("NewPlayer_Status"));
        EXPECT_EQ(store.writeLog(), expected);
        EXPECT_EQ(store.getInt("Highscore"), 0);
        EXPECT_EQ(store.getString("All_Unlocked_Ballskin_IDs"), "0,1");
        EXPECT_EQ(store.hasKey("NewPlayer_Status"), oldMarker != 1);
    }
}

TEST(FirstRunSetUp, ASetUpStoreIsLeftUntouchedEvenWithKeysMissing) {
    MemoryStore store;
    store.setInt("NewPlayerSetUp_Status", 1);
    store.setInt("NewPlayer_Status", 1);
    store.clearWriteLog();

    EXPECT_FALSE(game::runFirstRunSetUp(store));
    EXPECT_TRUE(store.writeLog().empty());
    // The first-run value would be 1, and the language "English". Reading 0 and an empty string
    // shows that the gaps were not filled in: the marker alone decides, not which keys are
    // present.
    EXPECT_EQ(store.getInt("PlayCount"), 0);
    EXPECT_EQ(store.getString("current_language"), "");
}

// The set-up marker is the first write of the group, so a group cut short could leave a store that
// counts as set up while its other values are missing. Hence all or nothing: either no write is
// logged and the call returns false, or the values are there in memory and it returns true. Both
// cases log the warning.
TEST(FirstRunSetUp, AGroupTheStoreCannotSaveIsNeverHalfWrittenAndSetUpRunsAgainLater) {
    using Groups = testSupport::ScriptedStore::Groups;
    for (const Groups groups : {Groups::neverRun, Groups::keptInMemory}) {
        const bool inMemory = groups == Groups::keptInMemory;
        SCOPED_TRACE(inMemory ? "kept in memory" : "never run");
        testSupport::ScriptedStore store;
        store.groups = groups;
        // The log outlives a round, so without this the first round's warning would satisfy the
        // check in the second.
        Log::clear();
        EXPECT_EQ(game::runFirstRunSetUp(store), inMemory) << "the values hold only if they are there";
        EXPECT_EQ(store.writeLog().empty(), !inMemory);
        EXPECT_TRUE(
            Log::contains(LogLevel::warning, "first-run set-up: the starting values could not be saved"));

        // Here the marker is already in place, so only the round that wrote nothing can show a
        // full second try.
        if (inMemory) continue;
        // Nothing was left behind that would stop a later try from setting up in full.
        store.groups = Groups::saved;
        EXPECT_TRUE(game::runFirstRunSetUp(store));
        // The log was not cleared in between; it equals the plain list only because the failed try
        // logged nothing.
        EXPECT_EQ(store.writeLog(), firstRunWrites);
    }
}

// The typed view writes every value under the key and in the kind the saves out there hold
// (spelt here as literals, so a renamed constant or a changed kind shows).
TEST(SavedState, EachSetterWritesItsKeyInTheKindExistingSavesHold) {
    struct Case {
        void (*write)(game::SavedState&);
        StoreWrite expected;
    };
    const Case cases[] = {
        {[](game::SavedState& s) { s.requestFirstRunSetUp(); }, W::ofInt("NewPlayerSetUp_Status", 0)},
        {[](game::SavedState& s) { s.setLanguage("Deutsch"); }, W::ofString("current_language", "Deutsch")},
        {[](game::SavedState& s) { s.setSoundStatus(0); }, W::ofInt("Sound_Status", 0)},
        {[](game::SavedState& s) { s.setCurrentWorldType(3); }, W::ofInt("Current_Worldtype", 3)},
        {[](game::SavedState& s) { s.setICoins(120); }, W::ofInt("iCoins_available", 120)},
        {[](game::SavedState& s) { s.setHighScore(77); }, W::ofInt("Highscore", 77)},
        {[](game::SavedState& s) { s.setPlayerHasLoggedInOnce(); }, W::ofInt("playerHasLoggedInOnce", 1)},
        {[](game::SavedState& s) { s.setNumberOfGameOver(5); }, W::ofInt("numberOfGameOver", 5)},
        {[](game::SavedState& s) { s.acceptPrivacyPolicy(); }, W::ofInt("Accepted_privacy_policy", 1)},
        {[](game::SavedState& s) { s.setPlayCount(4); }, W::ofInt("PlayCount", 4)},
        {[](game::SavedState& s) { s.setControlType(0); }, W::ofInt("ControlType", 0)},
        {[](game::SavedState& s) { s.setTutorialMode(false); }, W::ofString("TutorialMode", "False")},
        {[](game::SavedState& s) { s.setTutorialMode(true); }, W::ofString("TutorialMode", "True")},
        {[](game::SavedState& s) { s.setLastRank("Gold"); }, W::ofString("Last_Rank", "Gold")},
        {[](game::SavedState& s) { s.setAllowedToShowRating(2); }, W::ofInt("AllowedToShowRating", 2)},
        {[](game::SavedState& s) { s.setHighScoreCelebrationDue(true); },
         W::ofString("doHighScoreCelebrationInHome", "True")},
        {[](game::SavedState& s) { s.setInterstitialAdvertsPlayed(-1); },
         W::ofInt("InstatitialAdsPlayedCount", -1)},
        {[](game::SavedState& s) { s.setBestRunReplay("AAEC"); }, W::ofString("BestRunReplay", "AAEC")},
        {[](game::SavedState& s) { s.setHapticsOff(true); }, W::ofInt("Haptics_Off", 1)},
        {[](game::SavedState& s) { s.setReducedMotion(true); }, W::ofInt("Reduced_Motion", 1)},
        {[](game::SavedState& s) { s.setLargerText(true); }, W::ofInt("Larger_Text", 1)},
        {[](game::SavedState& s) { s.setIndexList(game::keys::unlockedBallSkinIds, "0,1,4"); },
         W::ofString("All_Unlocked_Ballskin_IDs", "0,1,4")},
        {[](game::SavedState& s) { s.setChosen(game::keys::currentBallSkin, 4); },
         W::ofInt("CurrentBall_skin", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new store for each case keeps the log down to that setter's work. The one-element
        // comparison then also catches a setter that writes a second key, or a view that writes
        // when it is built.
        MemoryStore store;
        game::SavedState saved(store);
        c.write(saved);
        EXPECT_EQ(store.writeLog(), std::vector<StoreWrite>{c.expected});
    }
}

// A flag is on only in its exact stored form, as the game always read it.
TEST(SavedState, FlagsReadOnOnlyInTheirExactStoredForm) {
    MemoryStore store;
    const game::SavedState saved(store);
    // With nothing stored, numbers read as 0 and strings as empty, and neither form counts as on.
    EXPECT_FALSE(saved.setUp());
    EXPECT_FALSE(saved.tutorialMode());
    EXPECT_FALSE(saved.soundOn());
    store.setString("TutorialMode", "true");
    store.setInt("Sound_Status", 2);
    store.setInt("Reduced_Motion", 2);
    store.setString("doHighScoreCelebrationInHome", "TRUE");
    EXPECT_FALSE(saved.tutorialMode());
    EXPECT_FALSE(saved.soundOn());
    EXPECT_FALSE(saved.reducedMotion());
    EXPECT_FALSE(saved.highScoreCelebrationDue());
    store.setString("TutorialMode", "True");
    store.setInt("Sound_Status", 1);
    // This flag is read more loosely than Reduced_Motion: 7 counts as on here, while 2 left
    // reduced motion off above.
    store.setInt("Haptics_Off", 7);
    EXPECT_TRUE(saved.tutorialMode());
    EXPECT_TRUE(saved.soundOn());
    EXPECT_TRUE(saved.hapticsOff());
}

// Before the first-run set-up the world type is its first-run value, whatever the store holds.
TEST(SavedState, TheWorldTypeReadsItsFirstRunValueUntilSetUp) {
    MemoryStore store;
    const game::SavedState saved(store);
    store.setInt("Current_Worldtype", 4);
    EXPECT_EQ(saved.worldTypeOnceSetUp(), 0);
    // The same view object gives the new answer, so the marker is looked up at each read and not
    // remembered from construction.
    store.setInt("NewPlayerSetUp_Status", 1);
    EXPECT_EQ(saved.worldTypeOnceSetUp(), 4);
}

TEST(IndexList, ParsesSkippingPiecesThatAreNotWholeNumbers) {
    struct Case {
        const char* list;
        std::vector<int> indices;
        int warnings;
    };
    // Each skipped piece costs one warning, and the others keep their order. An empty list has no
    // pieces and warns of nothing, yet "0,1," ends in an empty piece and does. A piece must be a
    // number from end to end: " 1" is dropped for its space and "1.5" is not cut to 1. 99999999999
    // does not fit a 32-bit int and is dropped, not wrapped, while -1 is accepted.
    const Case cases[] = {
        {"", {}, 0},
        {"0", {0}, 0},
        {"0,1", {0, 1}, 0},
        {"0,1,4", {0, 1, 4}, 0},
        {"12,7,30", {12, 7, 30}, 0},
        {"0,1,x,4", {0, 1, 4}, 1},
        {"0,,1", {0, 1}, 1},
        {"0,1,", {0, 1}, 1},
        {" 1,2", {2}, 1},
        {"1.5,3", {3}, 1},
        {"99999999999,2", {2}, 1},
        {"-1,2", {-1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Log::clear();
        EXPECT_EQ(game::parseIndexList(c.list), c.indices);
        EXPECT_EQ(Log::count(LogLevel::warning), c.warnings);
    }
}

TEST(IndexList, ContainsMatchesWholePiecesOnly) {
    EXPECT_TRUE(game::indexListContains("0,1,4", 4));
    EXPECT_TRUE(game::indexListContains("0,1,4", 0));
    // A plain text search would find the 4 inside 14 or 41 and report an item as unlocked that is
    // not.
    EXPECT_FALSE(game::indexListContains("0,1,14", 4));
    EXPECT_FALSE(game::indexListContains("0,1,41", 4));
    EXPECT_FALSE(game::indexListContains("", 0));
    // An unreadable piece does not end the search; the 3 behind it is still found.
    EXPECT_TRUE(game::indexListContains("0,x,3", 3));
}

TEST(IndexList, AppendAddsACommaAndTheIndex) {
    EXPECT_EQ(game::appendToIndexList("0,1", 4), "0,1,4");
    EXPECT_EQ(game::appendToIndexList("0", 12), "0,12");
    // No comma goes before the first index: ",3" would start with an empty piece, which the parser
    // skips with a warning.
    EXPECT_EQ(game::appendToIndexList("", 3), "3");
}

} // namespace
