#include "game/scenes/home/walletPopup.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/progress/iCoinChangeDisplayerProperty.hpp"
#include "game/progress/iCoinsManager.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"

namespace game {

namespace {

// ---- Wallet tuning ---------------------------------------------------------------------------
constexpr glm::vec2 badgeSize{330.f, 120.f};
constexpr glm::vec2 badgePosition{-30.f, -40.f}; // from the top right corner
constexpr glm::vec2 popUpSize{560.f, 170.f};
// The pop-up starts just above the screen and slides 420 units down, under the badge, in 0.35 s;
// a fade speed of 3 brings it to full opacity on the way.
constexpr glm::vec2 popUpHidden{0.f, popUpSize.y};
constexpr glm::vec2 popUpShown{0.f, -250.f};
constexpr float popUpSlideSpeed = 1200.f;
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
    iCoinsManager& wallet = badge.gameObject().addComponent<iCoinsManager>();
    wallet.ICoinBalanceDisplayer = Ref<Text>(balance);
    wallet.iCoinChangeDisplayerObject = buildICoinChangePopUp;
    wallet.canvasToDrawOn = Ref<Transform>(canvas);
    built.wallet = &wallet;
    return built;
}

GameObject& buildICoinChangePopUp(Scene& scene) {
    using namespace ui;
    GameObject& root = scene.createGameObject("iCoin change");
    place(root.transform(), at({0.5f, 1.f}, popUpHidden, popUpSize));
    root.transform().pivot = {0.5f, 1.f};
    root.addComponent<CanvasGroup>().alpha = 0.f;
    Image& card = root.addComponent<Image>();
    card.color = palette::ink;
    card.sprite.shape = SpriteShape::roundedRect;
    card.sprite.cornerRadius = popUpSize.y / 2.f;
    card.raycastTarget = false; // a passing pop-up must not swallow a tap meant for a button
    icon(root.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {36.f, 0.f}, {110.f, 110.f}), palette::gold);
    Text& number = label(root.transform(), "Count", "0", at({1.f, 0.5f}, {-40.f, 0.f}, {380.f, 120.f}),
                         titleSize * 0.85f, palette::gold, TextAlign::right);
    AudioSource& ticking =
        root.addComponent<AudioSource>(SoundLibrary::get(SoundId::CountUpLoop), countingVolume, true);
    (void)ticking;
    iCoinChangeDisplayerProperty& popUp = root.addComponent<iCoinChangeDisplayerProperty>();
    popUp.iCoinCountTextUI = Ref<Text>(number);
    popUp.movementTargetAnchoredPosition = popUpShown;
    popUp.movementSpeed = popUpSlideSpeed;
    return root;
}

} // namespace game
