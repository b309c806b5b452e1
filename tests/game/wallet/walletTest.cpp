/*
 * Loads a shop scene with a chosen saved balance, changes that balance through the wallet, and
 * checks the store, the pop-ups and the badge's label. A change reaches the balance and the store
 * at once, while the label waits for the pop-up to finish counting. Tests therefore read the first
 * two straight after a call and step frames before reading the label. Each scene must be loaded
 * before its wallet is used, and anything the loading should see, such as the sign-in, is set
 * before that.
 */
#include "game/wallet/walletChangePopup.hpp"
#include "platform/app/settings.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/uiLayout.hpp"
#include "tests/support/shopScene.hpp"

#include <climits>
#include <set>

using namespace shopsTest;

namespace {

// Searches the running engine afresh on every call, so the result holds the pop-ups that exist
// now. Loops that outlast a pop-up call this again instead of keeping a pointer.
std::vector<WalletChangePopup*> popUps() {
    return Engine::current().findObjectsOfType<WalletChangePopup>();
}

// Where an object is drawn on the screen, and how opaque its canvas groups leave it.
struct Drawn {
    // The defaults describe an empty, fully transparent box, which is also what a failed lookup
    // returns.
    glm::vec2 min{0.f}, max{0.f};
    float alpha = 0.f;
};
// Finds the object's node by address in the laid-out interface. An object without a node fails the
// test but still returns a value, so the caller goes on to its own checks.
Drawn drawn(const GameObject& object) {
    // Layout is rebuilt first, as the nodes could otherwise still describe an earlier frame.
    UiLayout::rebuild(glm::vec2(Input::screenSize()));
    for (const UiNode& node : UiLayout::nodes()) {
        if (node.object != &object) continue;
        const glm::vec2 a = node.toScreen.apply(node.rect.min), b = node.toScreen.apply(node.rect.max());
        // The transform may swap the order of the two corners, so the smaller and larger
        // coordinates are picked again per axis.
        return {glm::min(a, b), glm::max(a, b), node.alpha};
    }
    ADD_FAILURE() << object.name() << " is not laid out";
    return {};
}

} // namespace

TEST(Wallet, StartUpReadsTheSavedBalanceAndShowsItShort) {
    struct Case {
        int saved;
        bool full;
        const char* label;
    };
    // The short label cuts digits off instead of rounding: 12345 is 12.345 thousand and reads
    // 12.3K, and 999998 reads 999.9K, not 1000K. The last two cases share a label and differ by
    // one coin, which is where the full flag turns on.
    for (const Case& c : {Case{0, false, "0"}, Case{12345, false, "12.3K"}, Case{999998, false, "999.9K"},
                          Case{999999, true, "999.9K"}}) {
        ShopScene s(c.saved);
        s.load();
        EXPECT_EQ(s.walletManager().iCoinsCount, c.saved);
        EXPECT_EQ(s.walletManager().iCoinBankFull, c.full) << c.saved;
        EXPECT_EQ(s.wallet.balance->text, c.label);
    }
}

TEST(Wallet, ABalanceSavedOutOfRangeIsReadWithinIt) {
    struct Case {
        int saved;
        int balance;
        bool full;
    };
    // Negative balances become 0 and ones above the limit become 999999, which also sets the full
    // flag.
    for (const Case& c : {Case{-5, 0, false}, Case{INT_MAX, 999999, true}}) {
        ShopScene s(c.saved);
        s.load();
        EXPECT_EQ(s.walletManager().iCoinsCount, c.balance) << c.saved;
        EXPECT_EQ(s.walletManager().iCoinBankFull, c.full) << c.saved;
    }
}

TEST(Wallet, APopUpCountsTheChangeAndOnlyThenTheLabelShowsTheNewBalance) {
    ShopScene s(100);
    s.load();
    s.walletManager().addToICoins(50);
    EXPECT_EQ(s.game.store().getInt(keys::iCoinsAvailable), 150); // saved at once
    ASSERT_EQ(popUps().size(), 1u);
    WalletChangePopup& popUp = *popUps()[0];
    // The pop-up starts from the balance before the change, although 150 is already stored.
    EXPECT_EQ(popUp.iCoinCountTextUI->text, "100");

    std::set<std::string> shown;
    bool labelChangedEarly = false;
    // Collects every number seen on the way. The pop-up disappears during this loop, so it is
    // looked up each frame and its absence ends the wait.
    const bool done = s.game.stepUntil(
        [&] {
            if (popUps().empty()) return true;
            shown.insert(popUps()[0]->iCoinCountTextUI->text);
            // From the moment the pop-up reports that it is done, the label is free to change.
            if (!popUps()[0]->isDone && s.wallet.balance->text != "100") labelChangedEarly = true;
            return false;
        },
        4.f);
    ASSERT_TRUE(done);
    EXPECT_FALSE(labelChangedEarly);
    EXPECT_EQ(s.wallet.balance->text, "150");
    // Counted through the numbers in between, not jumped.
    EXPECT_TRUE(shown.count("125")) << shown.size();
    EXPECT_TRUE(shown.count("150"));
}

// The badge's label keeps the old balance until the pop-up has gone, so the pop-up counts over the
// badge, opaque: a player never reads two different balances at once.
TEST(Wallet, ThePopUpCountsOverTheBadgeHidingTheOldBalance) {
    ShopScene s(1500);
    s.load();
    s.walletManager().deductFromICoins(1000);
    WalletChangePopup& popUp = *popUps()[0];
    // Waits for the first changed number, so the pop-up is measured while counting and not on its
    // way in. It writes 1,500 in full where the label writes 1.5K.
    ASSERT_TRUE(s.game.stepUntil([&] { return popUp.iCoinCountTextUI->text != "1,500"; }, 1.f)) << "counting";
    const Drawn over = drawn(popUp.gameObject()), badge = drawn(*s.wallet.badge);
    EXPECT_FLOAT_EQ(over.alpha, 1.f);
    // Covering means that the pop-up's box reaches at least as far as the badge's on all four
    // sides.
    EXPECT_TRUE(glm::all(glm::lessThanEqual(over.min, badge.min)) &&
                glm::all(glm::greaterThanEqual(over.max, badge.max)))
        << "pop-up (" << over.min.x << ", " << over.min.y << ")-(" << over.max.x << ", " << over.max.y
        << "), badge (" << badge.min.x << ", " << badge.min.y << ")-(" << badge.max.x << ", " << badge.max.y
        << ")";
    EXPECT_EQ(s.wallet.balance->text, "1.5K") << "still the old balance, under the pop-up";
}

TEST(Wallet, TheBankLimitCapsAdditionsAndADeductionEmptiesTheFullFlag) {
    ShopScene s(999995);
    s.load();
    Wallet& wallet = s.walletManager();
    // 999995 plus 10 would be 1000005, so the balance stops at 999999 and just 4 coins are
    // credited. The pop-up counts to the capped figure.
    wallet.addToICoins(10);
    EXPECT_EQ(wallet.iCoinsCount, 999999);
    EXPECT_TRUE(wallet.iCoinBankFull);
    EXPECT_EQ(s.game.store().getInt(keys::iCoinsAvailable), 999999);
    EXPECT_EQ(popUps().back()->iCoinCountTextUI->text, "999,995");
    EXPECT_EQ(popUps().back()->finalICoinCount, 999999.f);

    // Spending nothing is accepted and clears the flag even though the balance still stands at the
    // limit.
    EXPECT_TRUE(wallet.deductFromICoins(0));
    EXPECT_FALSE(wallet.iCoinBankFull);

    // A credit so large that the sum would wrap still lands on the limit.
    wallet.addToICoins(2147483000);
    EXPECT_EQ(wallet.iCoinsCount, 999999);
}

TEST(Wallet, ASpendAboveTheBalanceIsRefusedAndChangesNothing) {
    ShopScene s(40);
    s.load();
    EXPECT_FALSE(s.walletManager().deductFromICoins(50));
    // A negative spend is refused too; subtracting it would have added coins.
    EXPECT_FALSE(s.walletManager().deductFromICoins(-5));
    EXPECT_EQ(s.walletManager().iCoinsCount, 40);
    EXPECT_EQ(s.game.store().getInt(keys::iCoinsAvailable), 40);
    EXPECT_TRUE(popUps().empty());
    EXPECT_TRUE(s.game.logged(LogLevel::warning, "refused to spend 50"));
}

TEST(Wallet, TheFullSignalSlidesInHoldsAndLeavesWithoutCounting) {
    ShopScene s(999999);
    s.load();
    s.walletManager().showICoinsFullAnimation();
    WalletChangePopup& popUp = *popUps()[0];
    // Waits until the pop-up has slid to its target; the hold is timed from here.
    ASSERT_TRUE(s.game.stepUntil(
        [&] {
            return approximately(popUp.transform().anchoredPosition, popUp.movementTargetAnchoredPosition);
        },
        1.f));
    const float arrived = Time::time();
    EXPECT_EQ(popUp.iCoinCountTextUI->text, "999,999");
    EXPECT_FALSE(popUp.soundPlayer->isPlaying()); // started and stopped at once
    ASSERT_TRUE(s.game.stepUntil(
        [&] {
            return !approximately(popUp.transform().anchoredPosition, popUp.movementTargetAnchoredPosition);
        },
        2.f));
    // Arrival and departure are each noticed at a frame's end, so the measured hold may be off by
    // up to two frames.
    EXPECT_NEAR(Time::time() - arrived, 0.7f, 2.f * s.game.frameTime());
    ASSERT_TRUE(s.game.stepUntil([&] { return popUps().empty(); }, 2.f));
}

TEST(Wallet, TheCountingSoundFollowsTheSoundSetting) {
    for (int soundStatus : {1, 0}) {
        ShopScene s(0, soundStatus);
        s.load();
        s.walletManager().addToICoins(200);
        WalletChangePopup& popUp = *popUps()[0];
        ASSERT_TRUE(s.game.stepUntil([&] { return popUp.iCoinCountTextUI->text != "0"; }, 1.f));
        EXPECT_EQ(popUp.soundPlayer->isPlaying(), soundStatus == 1) << soundStatus;
        ASSERT_TRUE(s.game.stepUntil([&] { return popUp.iCoinCountTextUI->text == "200"; }, 2.f));
        // The sound stops a frame after the final number is shown at the latest, so one more step
        // is taken before it must be silent.
        s.game.step(1);
        EXPECT_FALSE(popUp.soundPlayer->isPlaying());
    }
}

TEST(Wallet, TwoQuickChangesRunSideBySideAndTheLabelEndsOnTheFinalBalance) {
    ShopScene s(300);
    s.load();
    s.walletManager().deductFromICoins(250);
    // Ten frames leave the first pop-up still running, so the second joins it instead of replacing
    // it.
    s.game.step(10);
    s.walletManager().addToICoins(1000);
    EXPECT_EQ(popUps().size(), 2u);
    ASSERT_TRUE(s.game.stepUntil([&] { return popUps().empty(); }, 5.f));
    // 300 less 250 plus 1000 is 1050. Cut to one decimal that is 1.0 thousand, and the label drops
    // the zero.
    EXPECT_EQ(s.wallet.balance->text, "1K");
}

TEST(Wallet, HoldingAHundredCompletesTheMinerAchievementWhenSignedIn) {
    struct Case {
        bool signedIn;
        int added;
        bool reported;
    };
    // 100 and 99 sit on either side of the threshold; 500 while signed out shows that the amount
    // alone does not produce a report.
    for (const Case& c : {Case{true, 100, true}, Case{true, 99, false}, Case{false, 500, false}}) {
        ShopScene s(0);
        s.game.gamesService().setSignedIn(c.signedIn);
        s.load();
        s.walletManager().addToICoins(c.added);
        const auto& reports = s.game.gamesService().progressReports();
        // Asserted, because the first report is read below and an empty list has none.
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.added;
        if (c.reported) {
            EXPECT_EQ(reports[0].achievementId, Settings::active().get("achievement_icoin_miner"));
            EXPECT_EQ(reports[0].percent, 100.0);
        }
    }
}
