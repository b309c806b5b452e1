/*
 * Keeps the iCoin balance in memory and in the saved state, and animates its changes. Spending and
 * crediting update and save the number first, then start a routine that plays the pop-up and
 * refreshes the label last. The label may therefore lag behind iCoinsCount, which is the value to
 * test against.
 */
#include "game/wallet/wallet.hpp"

#include "game/saves/savedCounter.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/wallet/walletChangePopup.hpp"
#include "platform/app/settings.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/services.hpp"

#include <algorithm>

namespace game {

namespace {
// Holding this many iCoins completes the "iCoin miner" achievement.
constexpr int minerAchievementBalance = 100;
} // namespace

void Wallet::start() {
    iCoinBankFull = false;
    iCoinsCount = counters::iCoins(iCoinsBankLimit).read(savedState().store());
    if (iCoinsCount >= iCoinsBankLimit) iCoinBankFull = true;
    showBalance();
}

bool Wallet::deductFromICoins(int value) {
    // A negative value would raise the balance, so it is refused too. Spending the exact balance
    // passes and leaves 0.
    if (value < 0 || value > iCoinsCount) {
        Log::warning("Wallet: refused to spend " + std::to_string(value) + " iCoins from a balance of " +
                     std::to_string(iCoinsCount));
        return false;
    }
    const int previous = iCoinsCount;
    iCoinsCount = previous - value;
    savedState().setICoins(iCoinsCount);
    iCoinBankFull = false;
    startRoutine(updateAvailableICoinsUI(previous, iCoinsCount));
    return true;
}

void Wallet::addToICoins(int value) {
    const int previous = iCoinsCount;
    // In 64 bits, so a huge credit caps at the limit instead of wrapping round.
    const long long sum = static_cast<long long>(previous) + value;
    // With the limit at 999999, a balance of 999990 plus 20 gives 1000010, so 999999 is kept and
    // 11 are dropped.
    if (sum > iCoinsBankLimit) {
        iCoinBankFull = true;
        iCoinsCount = iCoinsBankLimit;
    } else {
        iCoinsCount = static_cast<int>(sum);
    }
    savedState().setICoins(iCoinsCount);
    startRoutine(updateAvailableICoinsUI(previous, iCoinsCount));
    // Only credits are checked, since spending cannot lift the balance to the achievement's
    // threshold.
    updateGamesService();
}

void Wallet::showICoinsFullAnimation() {
    // Equal ends change and save nothing.
    startRoutine(updateAvailableICoinsUI(iCoinsCount, iCoinsCount));
}

std::string Wallet::roundDownInThousands(int amount) {
    return shortThousandsForm(amount);
}

Routine Wallet::updateAvailableICoinsUI(int previousValue, int newValue) {
    // Without a template the routine never waits, and the label is refreshed straight away.
    if (walletChangePopupTemplate) {
        GameObject& copy = instantiate(walletChangePopupTemplate, canvasToDrawOn.get());
        // Held as a Ref because the pop-up may be destroyed during the wait below.
        Ref<GameObject> popUp(copy);
        Ref<WalletChangePopup> display(copy.getComponent<WalletChangePopup>());
        if (display) {
            display->showICoinsChange(previousValue, newValue);
            // A pop-up destroyed from outside counts as done, so the label still catches up.
            co_await waitUntil([display] { return !display || display->isDone; });
        }
        if (GameObject* object = popUp.get()) destroy(*object);
    }
    // Shows the current balance, not newValue, so when pop-ups overlap an older one cannot leave
    // an outdated total.
    showBalance();
}

void Wallet::updateGamesService() {
    GamesService& service = Services::gamesService();
    // A balance of 99 reports nothing; 100 does, and so does every later credit that ends at 100
    // or more.
    if (!service.isSignedIn() || iCoinsCount < minerAchievementBalance) return;
    service.reportProgress(Settings::active().get("achievement_icoin_miner"), 100.0, {});
}

void Wallet::showBalance() {
    if (Text* label = iCoinBalanceDisplayer.get()) label->text = roundDownInThousands(iCoinsCount);
}

} // namespace game
