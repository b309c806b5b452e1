#include "game/scenes/home/walletPopup.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/wallet/wallet.hpp"
#include "game/wallet/walletChangePopup.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"

namespace game {

namespace {

// ---- Wallet tuning ---------------------------------------------------------------------------
constexpr glm::vec2 badgeSize{330.f, 120.f};
constexpr glm::vec2 badgePosition{-30.f, -40.f}; // from the top right corner
// The change pop-up counts in the badge's own place, a little larger on every side and wider
// to the left for the long form, so while it runs no second, older balance shows beside it: the
// badge's label only takes the new balance once the pop-up has left.
constexpr float popUpMargin = 6.f;
constexpr glm::vec2 popUpSize{460.f, badgeSize.y + 2.f * popUpMargin};
constexpr glm::vec2 popUpShown = badgePosition + glm::vec2(popUpMargin, popUpMargin);
// It drops in from just above the screen; at 480 units a second the slide lasts about 0.36 s,
// long enough for a fade speed of 3 to bring it to full opacity before it counts.
constexpr glm::vec2 popUpHidden{popUpShown.x, popUpSize.y};
constexpr float popUpSlideSpeed = 480.f;
constexpr float popUpFontSize = 64.f;
constexpr float countingVolume = 0.6f;

} // namespace

WalletDisplay buildWallet(Transform& canvas) {
    using namespace ui;
    WalletDisplay built;
    Image& badge =
        panel(canvas, "Wallet", at({1.f, 1.f}, badgePosition, badgeSize), palette::paper, badgeSize.y / 2.f);
    built.badge = &badge.gameObject();
    icon(badge.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {20.f, 0.f}, {80.f, 80.f}), palette::gold);
    Text& balance = label(badge.transform(), "Balance", "0", at({1.f, 0.5f}, {-28.f, 0.f}, {200.f, 90.f}),
                          bodySize, palette::ink, TextAlign::right);
    built.balance = &balance;
    Wallet& wallet = badge.gameObject().addComponent<Wallet>();
    wallet.iCoinBalanceDisplayer = Ref<Text>(balance);
    wallet.walletChangePopupTemplate = buildICoinChangePopUp;
    wallet.canvasToDrawOn = Ref<Transform>(canvas);
    built.wallet = &wallet;
    return built;
}

GameObject& buildICoinChangePopUp(Scene& scene) {
    using namespace ui;
    GameObject& root = scene.createGameObject("iCoin change");
    place(root.transform(), at({1.f, 1.f}, popUpHidden, popUpSize));
    root.addComponent<CanvasGroup>().alpha = 0.f;
    Image& card = root.addComponent<Image>();
    card.color = palette::ink;
    card.sprite.shape = SpriteShape::roundedRect;
    card.sprite.cornerRadius = popUpSize.y / 2.f;
    card.raycastTarget = false; // a passing pop-up must not swallow a tap meant for a button
    icon(root.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {26.f, 0.f}, {86.f, 86.f}), palette::gold);
    Text& number = label(root.transform(), "Count", "0", at({1.f, 0.5f}, {-34.f, 0.f}, {320.f, 100.f}),
                         popUpFontSize, palette::gold, TextAlign::right);
    AudioSource& ticking =
        root.addComponent<AudioSource>(SoundLibrary::get(SoundId::countUpLoop), countingVolume, true);
    (void)ticking;
    WalletChangePopup& popUp = root.addComponent<WalletChangePopup>();
    popUp.iCoinCountTextUI = Ref<Text>(number);
    popUp.movementTargetAnchoredPosition = popUpShown;
    popUp.movementSpeed = popUpSlideSpeed;
    return root;
}

} // namespace game
