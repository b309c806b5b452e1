#pragma once
// The wallet of the home menu: the iCoin balance badge (top right) with the wallet manager, and
// the change pop-up that slides down under it, counts the change and slides back up.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/text.hpp"

namespace game {

class Wallet;

struct WalletDisplay {
    GameObject* badge = nullptr;
    Text* balance = nullptr;
    Wallet* wallet = nullptr; // on the badge; its pop-ups are created under `canvas`
};
WalletDisplay buildWallet(Transform& canvas);

// One change pop-up (an WalletChangePopup with its group, number and counting
// sound), anchored to the top of its parent and starting above it, off the screen.
GameObject& buildICoinChangePopUp(Scene& scene);

} // namespace game
