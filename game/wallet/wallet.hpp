#pragma once
// The home menu's wallet: owns the iCoin balance, saves every change at once, and shows each
// change with a pop-up that counts from the old balance to the new one. The balance label is
// refreshed only when a pop-up has left, so the player sees the count before the new total.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class Wallet : public Component {
  public:
    Ref<Text> iCoinBalanceDisplayer;
    ObjectTemplate walletChangePopupTemplate; // carries an WalletChangePopup
    Ref<Transform> canvasToDrawOn;
    int iCoinsCount = 0;
    int iCoinsBankLimit = 999999;
    bool iCoinBankFull = false;

    void start() override;

    // Spends `value` iCoins. A value above the balance is refused (logged): the shops test the
    // balance first, and a negative balance would be a corrupted save. Returns whether it spent.
    bool deductFromICoins(int value);
    // Credits `value` iCoins; anything above the bank limit is dropped and marks the bank full.
    void addToICoins(int value);
    // The pop-up from the balance to itself: the signal that the wallet is full.
    void showICoinsFullAnimation();

    static std::string roundDownInThousands(int amount);
    Routine updateAvailableICoinsUI(int previousValue, int newValue);
    void updateGamesService();

  private:
    void showBalance();

    HOPLINE_FIELDS(iCoinBalanceDisplayer, walletChangePopupTemplate, canvasToDrawOn, iCoinsCount,
                   iCoinsBankLimit, iCoinBankFull)
};

} // namespace game
