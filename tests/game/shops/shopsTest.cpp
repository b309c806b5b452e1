/*
 * Drives the ball skin shop and the world shop through real taps and checks what ends up in the
 * wallet, in the saved store and on screen. A test prepares the store, loads the scene, opens a
 * shop window, taps an item and answers the dialog. Owned items are chosen at once, while the
 * others pass through the dialog, where a purchase charges the price, extends the saved list of
 * owned ids and chooses the item. Saved values meant for start-up must be written before the scene
 * loads, because the wallet and showcase read them then.
 */
#include "game/language/labelTranslator.hpp"
#include "game/language/languageTable.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/shop.hpp"
#include "game/shops/shopItem.hpp"
#include "platform/store/sqliteStore.hpp"
#include "tests/support/faultyVfs.hpp"
#include "tests/support/langFixture.hpp"
#include "tests/support/scriptedStore.hpp"
#include "tests/support/shopScene.hpp"
#include "tests/support/tempDir.hpp"

#include <algorithm>
#include <optional>

using namespace shopsTest;

namespace {

// Page sizes of the two shops, used to find an item's page: skin 7 is on page 7 / 6 = 1, the
// second. They must agree with the layout of the windows.
constexpr int skinsPerPage = 6;
constexpr int worldsPerPage = 4;

// An id is also the item's index in the catalogue. Balances built from these prices keep the tests
// at the exact limit when a price changes.
int skinPrice(int id) {
    return catalogue::ballSkins()[static_cast<size_t>(id)].price;
}
int worldPrice(int id) {
    return catalogue::worldTypes()[static_cast<size_t>(id)].price;
}
// The marker's scale shows the pop: it rises above 1.2 when an item is newly chosen and returns to
// 1.
glm::vec3 markerScale(const ShopItem& item) {
    return item.marker->transform().localScale();
}

} // namespace

TEST(Catalogue, HasTheShopsItemsWithTheFirstRunOnesFreeAndPricesRising) {
    const auto skins = catalogue::ballSkins();
    const auto worlds = catalogue::worldTypes();
    // The tests below use skin ids up to 8 and world ids up to 5, so shorter catalogues would
    // leave them without items.
    ASSERT_GE(skins.size(), 12u);
    ASSERT_GE(worlds.size(), 6u);
    EXPECT_EQ(skins[0].price, 0);
    EXPECT_EQ(skins[1].price, 0);
    EXPECT_EQ(worlds[0].price, 0);
    // Starts at 3 because skins 0 and 1 are both free and could not pass a strict comparison; the
    // first pair compared is 3 with 2. Only world 0 is required to be free, so the next loop
    // starts one earlier.
    for (size_t i = 3; i < skins.size(); ++i)
        EXPECT_GT(skins[i].price, skins[i - 1].price) << skins[i].name;
    for (size_t i = 2; i < worlds.size(); ++i)
        EXPECT_GT(worlds[i].price, worlds[i - 1].price) << worlds[i].name;
}

TEST(SkinShop, BuyingWithExactlyThePriceLeavesZeroAndChoosesTheSkin) {
    // The balance equals the price, the edge where an affordability test that asks for more than
    // the price would wrongly refuse.
    ShopScene s(skinPrice(7));
    s.load();
    s.open(s.skins.window);
    ShopItem& item = *s.skins.items[7];
    EXPECT_FALSE(item.unlockedStatus());
    EXPECT_EQ(item.statusText->text, "SELECT");
    EXPECT_TRUE(item.costObject->activeSelf());

    ASSERT_TRUE(s.tapItem(s.skins, 7, skinsPerPage));
    ASSERT_TRUE(s.skins.dialog.frame.dialog->activeSelf());
    // The price is shown with a thousands separator. This text is a literal, so unlike the balance
    // it has to be changed along with the catalogue.
    EXPECT_EQ(s.skins.shop->costLabelObject->text, "2,000");
    ASSERT_TRUE(s.tapButton(s.skins.dialog.buyButton));

    EXPECT_EQ(s.walletManager().iCoinsCount, 0);
    EXPECT_EQ(s.game.store().getInt(keys::iCoinsAvailable), 0);
    // The new id is added behind the two owned from the first run.
    EXPECT_EQ(s.game.store().getString(keys::unlockedBallSkinIds), "0,1,7");
    EXPECT_EQ(s.game.store().getInt(keys::currentBallSkin), 7);
    EXPECT_FALSE(s.skins.dialog.frame.dialog->activeSelf());
    EXPECT_TRUE(item.unlockedStatus());
    EXPECT_FALSE(item.costObject->activeSelf());
    EXPECT_TRUE(item.statusTextView->activeSelf());
    EXPECT_GT(markerScale(item).x, 1.2f); // the pop
    EXPECT_TRUE(s.showcase.models[7]->activeSelf());
    EXPECT_FALSE(s.showcase.models[0]->activeSelf());
    // The pop is over after 0.4 seconds, and the status line has been rewritten by the frames in
    // between.
    s.game.stepSeconds(0.4f);
    EXPECT_TRUE(approximately(markerScale(item), glm::vec3(1.f)));
    EXPECT_EQ(item.statusText->text, "IN USE");
    EXPECT_TRUE(s.skins.window.window->activeSelf()); // a purchase leaves the shop open
}

TEST(SkinShop, ShortOfThePriceNothingIsBoughtAndTheShopCloses) {
    // One coin below the price, the other side of the limit tested above.
    ShopScene s(skinPrice(2) - 1);
    s.load();
    s.open(s.skins.window);
    // Quitting is blocked while a shop window is open and must be allowed again as soon as the
    // refused purchase starts to close it.
    EXPECT_FALSE(HomeManager::allowedToQuit);
    ASSERT_TRUE(s.tapItem(s.skins, 2, skinsPerPage));
    ASSERT_TRUE(s.tapButton(s.skins.dialog.buyButton));

    EXPECT_FALSE(s.skins.dialog.frame.dialog->activeSelf());
    EXPECT_TRUE(HomeManager::allowedToQuit);
    s.game.step(1); // the window is closing: its content fades with the card and takes no taps
    EXPECT_FALSE(s.skins.window.innerPanel->getComponent<CanvasGroup>()->interactable);
    // The window closes with an animation, so the test steps until it is inactive and gives up
    // after 2 seconds.
    EXPECT_TRUE(s.game.stepUntil([&] { return !s.skins.window.window->activeSelf(); }, 2.f));
    EXPECT_FALSE(s.skins.window.innerPanel->activeSelf());
    EXPECT_EQ(s.walletManager().iCoinsCount, skinPrice(2) - 1);
    EXPECT_EQ(s.game.store().getString(keys::unlockedBallSkinIds), "0,1");
    EXPECT_EQ(s.game.store().getInt(keys::currentBallSkin), 0);
}

TEST(SkinShop, OwnedSkinsAreChosenWithATapAndTheChosenOneOnlyReshowsItsModel) {
    ShopScene s;
    s.load();
    s.open(s.skins.window);
    ShopItem& ember = *s.skins.items[1];
    ASSERT_TRUE(s.tapItem(s.skins, 1, skinsPerPage));
    EXPECT_EQ(s.game.store().getInt(keys::currentBallSkin), 1);
    EXPECT_TRUE(s.showcase.models[1]->activeSelf());
    EXPECT_FALSE(s.skins.dialog.frame.dialog->activeSelf());
    s.game.stepSeconds(0.5f);
    EXPECT_EQ(ember.statusText->text, "IN USE");
    EXPECT_EQ(s.skins.items[0]->statusText->text, "SELECT");

    // Another model shown meanwhile (as a purchase elsewhere would): the chosen skin's tap brings
    // its model back without a second pop.
    s.showcase.skinShowcase->showcaseBallSkin(0);
    ASSERT_TRUE(s.tapItem(s.skins, 1, skinsPerPage));
    // Read straight after the tap, when a pop would still show as a scale above 1.
    EXPECT_TRUE(approximately(markerScale(ember), glm::vec3(1.f)));
    EXPECT_TRUE(s.showcase.models[1]->activeSelf());
    EXPECT_FALSE(s.showcase.models[0]->activeSelf());
}

TEST(SkinShop, AStaleDialogForAnOwnedSkinChoosesItWithoutTakingThePriceAgain) {
    ShopScene s(5000);
    s.load();
    s.open(s.skins.window);
    ASSERT_TRUE(s.tapItem(s.skins, 3, skinsPerPage));
    // Written behind the open dialog, which still offers the skin for sale. The purchase has to
    // look at the saved list again when it runs; trusting the dialog would charge the player and
    // add a second 3 to the list.
    s.game.store().setString(keys::unlockedBallSkinIds, "0,1,3"); // owned meanwhile
    // Called directly because the case is about the handler itself, not about whether the button
    // can be pressed.
    s.skins.shop->purchaseClicked();
    EXPECT_EQ(s.walletManager().iCoinsCount, 5000);
    EXPECT_EQ(s.game.store().getString(keys::unlockedBallSkinIds), "0,1,3");
    EXPECT_EQ(s.game.store().getInt(keys::currentBallSkin), 3);
}

TEST(SkinShop, UnlockedListPiecesThatAreNotNumbersAreSkipped) {
    ShopScene s;
    // Splits into "0", "x1", an empty piece and "4". Items 0 and 4 are unlocked; "x1" must not be
    // read as 1, and neither bad piece may stop the reading of the ones after it.
    s.game.store().setString(keys::unlockedBallSkinIds, "0,x1,,4");
    s.load();
    s.open(s.skins.window);
    EXPECT_TRUE(s.skins.items[0]->unlockedStatus());
    EXPECT_FALSE(s.skins.items[1]->unlockedStatus());
    EXPECT_TRUE(s.skins.items[4]->unlockedStatus());
    EXPECT_TRUE(s.game.logged(LogLevel::warning, "x1"));
}

TEST(SkinShowcase, StartsOnTheSavedSkinAndShowsTheFirstForOneWithoutAModel) {
    // Skin 5 has a model. The others lie outside the models on both sides, with -1 there because a
    // check of the upper limit alone would let it through as an index.
    for (int saved : {5, 40, 999, -1}) {
        SCOPED_TRACE(saved);
        ShopScene s;
        s.game.store().setInt(keys::currentBallSkin, saved);
        // Drops earlier entries, so that a warning from the previous round cannot satisfy or spoil
        // the check at the end.
        Log::clear();
        s.load();
        // Counted over all models, because checking the expected one alone would miss a second
        // model left visible.
        int shown = 0;
        for (GameObject* model : s.showcase.models)
            shown += model->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "a ball is on show";
        EXPECT_TRUE(s.showcase.models[saved == 5 ? 5 : 0]->activeSelf());
        EXPECT_EQ(Log::contains(LogLevel::warning, "is unknown, showing skin 0"), saved != 5);
    }
}

TEST(WorldShop, BuyingChoosesTheWorldAndAppendsItToTheOwnedList) {
    ShopScene s(worldPrice(3));
    s.load();
    s.open(s.worlds.window);
    ASSERT_TRUE(s.tapItem(s.worlds, 3, worldsPerPage));
    EXPECT_EQ(s.worlds.shop->costLabelObject->text, "4,000");
    ASSERT_TRUE(s.tapButton(s.worlds.dialog.buyButton));
    EXPECT_EQ(s.walletManager().iCoinsCount, 0);
    // Worlds start with 0 alone owned, so the list grows from "0" to "0,3".
    EXPECT_EQ(s.game.store().getString(keys::unlockedWorldTypeIds), "0,3");
    EXPECT_EQ(s.game.store().getInt(keys::currentWorldType), 3);
    ShopItem& bought = *s.worlds.items[3];
    EXPECT_GT(bought.marker->transform().localScale().x, 1.2f);
    s.game.stepSeconds(0.4f);
    EXPECT_EQ(bought.statusText->text, "IN USE");

    // Tapping the chosen world again does nothing; the other owned one is chosen with a tap.
    ASSERT_TRUE(s.tapItem(s.worlds, 3, worldsPerPage));
    // The scale staying at 1 shows that the tap did not choose the world a second time.
    EXPECT_TRUE(approximately(bought.marker->transform().localScale(), glm::vec3(1.f)));
    EXPECT_FALSE(s.worlds.dialog.frame.dialog->activeSelf());
    ASSERT_TRUE(s.tapItem(s.worlds, 0, worldsPerPage));
    EXPECT_EQ(s.game.store().getInt(keys::currentWorldType), 0);
}

// Whatever the store's reason (a scripted refusal, or a real store on a read-only disk), a
// purchase it cannot save is undone, and the dialog stays up to say so, with BUY to try again.
TEST(WorldShop, APurchaseTheStoreCannotSaveChargesNothingUnlocksNothingAndSaysSo) {
    using Groups = testSupport::ScriptedStore::Groups;
    struct Case {
        const char* name;
        std::optional<Groups> scripted; // none: a real store on a read-only disk
    };
    for (const Case& c : {Case{"never run", Groups::neverRun}, Case{"kept in memory", Groups::keptInMemory},
                          Case{"a real store on a read-only disk", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // The faults are shared by all users of the file layer, so each case starts by clearing
        // them.
        FaultyVfs::faults() = {};
        TempDir dir;
        // Either store outlives the scene that uses it.
        testSupport::ScriptedStore scripted;
        std::optional<SqliteStore> real;
        Store* store = &scripted;
        if (!c.scripted) {
            { SqliteStore(dir / "save.db").setInt(keys::highScore, 1); }
            // Set only after the line above has created the file and closed it again: a disk that
            // is already read-only could not hold the save this case needs.
            FaultyVfs::faults().readOnly = true;
            // The hour between retries keeps the store from trying the file again during the
            // simulated seconds of this test.
            real.emplace(dir / "save.db",
                         SqliteStoreConfig{.retryInterval = std::chrono::hours(1), .vfs = FaultyVfs::name()});
            // Confirms that the store has really fallen back to keeping values for the session
            // only; otherwise the case would not test a failed save.
            ASSERT_TRUE(real->sessionOnly());
            store = &*real;
        } else {
            scripted.groups = *c.scripted;
        }
        writeFirstRunValues(*store);
        store->setInt(keys::iCoinsAvailable, worldPrice(3));
        ShopScene s;
        // Done after the scene object is made but before load(), so the wallet and shops read the
        // balance and owned list prepared above.
        Store::setActive(store);
        s.load();
        s.open(s.worlds.window);
        ASSERT_TRUE(s.tapItem(s.worlds, 3, worldsPerPage));
        EXPECT_FALSE(s.worlds.dialog.notSavedNote->activeSelf());
        ASSERT_TRUE(s.tapButton(s.worlds.dialog.buyButton));
        // Long enough for a dialog or window that was wrongly closing to be gone by the time it is
        // checked.
        s.game.stepSeconds(2.f);
        // The wallet's own count and the stored balance are separate values, and both have to be
        // back at the full price. An undo of only one would show up later as lost or free coins.
        EXPECT_EQ(s.walletManager().iCoinsCount, worldPrice(3));
        EXPECT_EQ(store->getInt(keys::iCoinsAvailable), worldPrice(3));
        EXPECT_EQ(store->getString(keys::unlockedWorldTypeIds), "0");
        EXPECT_EQ(store->getInt(keys::currentWorldType), 0);
        EXPECT_TRUE(s.game.logged(LogLevel::warning, "could not be saved; nothing was charged"));
        EXPECT_TRUE(s.worlds.dialog.frame.dialog->activeInHierarchy()) << "the dialog stays to say why";
        EXPECT_TRUE(s.worlds.dialog.notSavedNote->activeInHierarchy());
        // There are two notes for two reasons. The player has enough coins here, so the one about
        // the balance must stay hidden.
        EXPECT_FALSE(s.worlds.dialog.shortOfCoinsNote->activeSelf());
        EXPECT_EQ(s.worlds.dialog.notSavedNote->getComponent<Text>()->text, "Could not save: try again");

        // The disk is back: BUY again buys, and the note goes with the dialog.
        FaultyVfs::faults() = {};
        scripted.groups = Groups::saved;
        // Ends the old store and opens the same file without the faulty file layer. The new object
        // has to be made active again on the next line before BUY is tapped.
        if (real) real.emplace(dir / "save.db"); // as the next retry of the file would find it
        if (real) Store::setActive(&*real);
        ASSERT_TRUE(s.tapButton(s.worlds.dialog.buyButton));
        EXPECT_EQ(s.walletManager().iCoinsCount, 0);
        EXPECT_EQ(Store::active().getString(keys::unlockedWorldTypeIds), "0,3");
        s.game.stepSeconds(1.f);
        // World 1 is not owned, so the tap opens a dialog, which must not inherit the note from
        // the failed purchase.
        ASSERT_TRUE(s.tapItem(s.worlds, 1, worldsPerPage));
        EXPECT_FALSE(s.worlds.dialog.notSavedNote->activeSelf()) << "a new dialog starts without the note";
        // Hands back the scene's own store, because the scripted and real ones end with this round
        // of the loop.
        Store::setActive(&s.game.store());
    }
}

TEST(WorldShop, ItemsFollowTheSavedChoiceAndTheCancelButtonBuysNothing) {
    ShopScene s(100000);
    s.game.store().setString(keys::unlockedWorldTypeIds, "0,2");
    s.load();
    s.open(s.worlds.window);
    // Written straight to the store, past the shop. The items must notice by themselves within the
    // next frame.
    s.game.store().setInt(keys::currentWorldType, 2); // as a run's rotation leaves it
    s.game.step(1);
    EXPECT_EQ(s.worlds.items[2]->statusText->text, "IN USE");
    EXPECT_EQ(s.worlds.items[0]->statusText->text, "SELECT");
    // Colour 1 is the one for an item that is not chosen, as world 0 is no longer.
    EXPECT_EQ(s.worlds.items[0]->marker->color, s.worlds.items[0]->highlightColors[1]);

    ASSERT_TRUE(s.tapItem(s.worlds, 5, worldsPerPage));
    ASSERT_TRUE(s.tapButton(s.worlds.dialog.cancelButton));
    EXPECT_FALSE(s.worlds.dialog.frame.dialog->activeSelf());
    EXPECT_EQ(s.walletManager().iCoinsCount, 100000);
    EXPECT_EQ(s.game.store().getString(keys::unlockedWorldTypeIds), "0,2");
    EXPECT_TRUE(s.worlds.items[5]->costObject->activeSelf());
}

TEST(SkinShop, ASwipeAcrossTheItemsTurnsThePageWithoutChoosingAnything) {
    ShopScene s;
    s.load();
    s.open(s.skins.window);
    // The swipe starts on skin 1, which is owned. Were its release taken for a tap, the skin would
    // be chosen, so the unchanged saved skin 0 below proves that it was not.
    const glm::vec2 from = *s.game.screenCenterOf(ShopScene::pathOf(*s.skins.items[1]));
    s.game.swipe(from, from - glm::vec2(500.f, 0.f), 8);
    s.game.stepSeconds(1.f);
    EXPECT_EQ(s.skins.pages->currentPage(), 1);
    EXPECT_EQ(s.game.store().getInt(keys::currentBallSkin), 0);
    EXPECT_FALSE(s.skins.dialog.frame.dialog->activeSelf());
    // The second page's items are now where the first page's were.
    EXPECT_TRUE(s.game.tap(ShopScene::pathOf(*s.skins.items[7])));
    EXPECT_TRUE(s.skins.dialog.frame.dialog->activeSelf());
}

TEST(SkinShop, OpensOnThePageOfTheSkinInUse) {
    // Skin 1 is on page 1 / 6 = 0 and skin 8 on page 8 / 6 = 1, so both the first page and a later
    // one are tried.
    for (int chosen : {1, 8}) {
        ShopScene s;
        s.game.store().setInt(keys::currentBallSkin, chosen);
        s.load();
        s.open(s.skins.window);
        EXPECT_EQ(s.skins.pages->currentPage(), chosen / skinsPerPage) << chosen;
    }
}

// The status line is rewritten every frame, so it follows the language through the hidden
// translated texts rather than keeping English: in both shops, for the saved language and after
// a change in the settings.
TEST(Shops, TheOwnedItemsStatusSpeaksTheChosenLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    testSupport::TestGame game;
    writeFirstRunValues(game.store());
    game.store().setInt(keys::acceptedPrivacyPolicy, 1);
    // The first run already gives skins 0 and 1 but only world 0; adding world 1 gives both shops
    // the same owned ids and lets one check serve for both.
    game.store().setString(keys::unlockedWorldTypeIds, "0,1");
    game.store().setString(keys::currentLanguage, "Spanish");
    game.loadScene(homeMenuSceneName);
    game.stepSeconds(1.f);
    const auto expectStatus = [&](const char* language) {
        // A new table for each call, so the expected texts come from the resource in the language
        // asked for.
        const LanguageTable texts(LabelTranslator::languageResource, language);
        const auto items = game.engine().findObjectsOfType<ShopItem>();
        const auto shopsSeen = [&](const char* shopName) {
            return std::ranges::count_if(
                items, [&](const ShopItem* item) { return item->shop->gameObject().name() == shopName; });
        };
        // Without items from both shops the loop below would have little or nothing to check and
        // still pass, so their presence is asserted first.
        ASSERT_GT(shopsSeen("Ball skin shop"), 0);
        ASSERT_GT(shopsSeen("World type shop"), 0);
        // Owned: skin and world 0 (chosen) and 1.
        const auto status = [&](int id) { return texts.getString(id == 0 ? "shops.inUse" : "shops.select"); };
        for (const ShopItem* item : items) {
            // Only ids 0 and 1 are owned here; the status checked below is that of owned items.
            if (item->itemId >= 2) continue;
            EXPECT_EQ(item->statusText->text, status(item->itemId))
                << language << " " << item->shop->gameObject().name() << " item " << item->itemId;
        }
    };
    // Both shops open at once (as no player can): every item updates its status.
    for (const char* window : {"Window Canvas/Ball skin shop", "Window Canvas/World type shop"})
        game.find(window)->setActive(true);
    game.stepSeconds(1.f);
    expectStatus("Spanish");
    // The second language is applied with the windows already open, which shows that the status
    // lines follow a change and not just the language found at load.
    game.engine().findObjectOfType<LabelTranslator>()->updateAllTexts("Russian");
    game.stepSeconds(1.f);
    expectStatus("Russian");
}

// Both shops, a player one coin short of the item and one with its price: the dialog names the
// item and shows its own picture only, BUY fades while the price is out of reach, and on the
// cards every price beyond the balance is dimmed.
TEST(Shops, TheDialogShowsTheItemAndWhatThePlayerCannotAffordLooksSo) {
    struct Case {
        bool skins;
        int id;
        int perPage;
        int price;
    };
    for (const Case c :
         {Case{true, 4, skinsPerPage, skinPrice(4)}, Case{false, 2, worldsPerPage, worldPrice(2)}})
        for (const int coins : {c.price - 1, c.price}) {
            ShopScene s(coins);
            s.load();
            ShopWindow& shop = c.skins ? s.skins : s.worlds;
            s.open(shop.window);
            s.game.step(1);
            for (const ShopItem* item : shop.items) {
                // An owned item has no price to pay, so its label colour is left unchecked.
                if (item->unlockedStatus()) continue;
                // Strictly greater: an item that costs exactly the balance can be bought and keeps
                // the normal colour.
                EXPECT_EQ(item->priceLabel->color,
                          item->cost > coins ? item->priceShortColor : item->priceColor)
                    << item->itemId << " at " << coins;
            }
            ASSERT_TRUE(s.tapItem(shop, c.id, c.perPage));
            ASSERT_TRUE(shop.dialog.frame.dialog->activeSelf());
            const ShopItem& item = *shop.items[static_cast<size_t>(c.id)];
            EXPECT_EQ(shop.dialog.itemName->text, item.nameLabel->text);
            // The pictures are indexed by item id. Each one is checked, so a picture left over
            // from another item would be found as well as a missing one.
            for (size_t id = 0; id < shop.shop->dialogPictures.size(); ++id)
                EXPECT_EQ(shop.shop->dialogPictures[id]->activeSelf(), static_cast<int>(id) == c.id) << id;
            const bool shortOfIt = coins < c.price;
            EXPECT_EQ(shop.shop->buyFace->color, shortOfIt ? shop.shop->buyShortColor : shop.shop->buyColor);
            EXPECT_EQ(shop.dialog.shortOfCoinsNote->activeSelf(), shortOfIt);
        }
}

TEST(SkinShop, ANegativeSavedBalanceReadsAsZeroSayingSo) {
    ShopScene s(0);
    // Replaces the balance of 0 that the scene was made with. It is written before load(), because
    // the wallet reads it as it starts.
    s.game.store().setInt(keys::iCoinsAvailable, -500);
    Log::clear();
    s.load();
    EXPECT_EQ(s.walletManager().iCoinsCount, 0);
    // The warning has to name both the stored key and the refused value, so a bad save can be told
    // from an empty wallet.
    EXPECT_TRUE(Log::contains(LogLevel::warning, "\"iCoins_available\" holds -500"));
}
