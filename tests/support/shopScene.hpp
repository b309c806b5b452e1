#pragma once
// A small home scene with what the shops need: the sound gate, the wallet, both shop windows and
// the skin showcase, built from the game's own templates, on first-run saved state.

#include "game/audio/soundEffectGate.hpp"
#include "game/home/homeManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/shops.hpp"
#include "game/scenes/home/skinShowcase.hpp"
#include "game/scenes/home/walletPopup.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/shops/shopItem.hpp"
#include "game/wallet/wallet.hpp"
#include "game/windows/windowFill.hpp"
#include "game/windows/windowOpening.hpp"
#include "platform/audio/audioSource.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <string>

namespace shopsTest {

using namespace game;
using namespace platform;

struct ShopScene {
    testSupport::TestGame game;
    WalletDisplay wallet;
    ShopWindow skins;
    ShopWindow worlds;
    SkinShowcase showcase;
    GameObject* camera = nullptr;

    explicit ShopScene(int coins = 0, int soundStatus = 1) {
        writeFirstRunValues(game.store());
        game.store().setInt(keys::iCoinsAvailable, coins);
        game.store().setInt(keys::soundStatus, soundStatus);
        HomeManager::allowedToQuit = true;
    }

    void load() {
        game.loadScene([this](Scene& scene) {
            GameObject& sfx = scene.createGameObject("Sfx");
            sfx.addComponent<AudioSource>();
            SoundEffectGate& gate = sfx.addComponent<SoundEffectGate>();
            camera = &scene.createGameObject("Camera");
            camera->transform().setLocalPosition({0.f, 0.f, -5.f});
            GameObject& canvas = ui::canvas(scene, "Canvas", 0);
            wallet = buildWallet(canvas.transform());
            skins = buildSkinShopWindow(canvas.transform(), wallet.wallet, &gate);
            worlds = buildWorldShopWindow(canvas.transform(), wallet.wallet, &gate);
            showcase = buildSkinShowcase(scene, {0.f, 0.f, 0.f}, 1.f, &camera->transform());
            skins.setShowcase(showcase.skinShowcase);
        });
        game.step(2);
    }

    Wallet& walletManager() const { return *wallet.wallet; }

    // Opens a window as its home button would and waits until its content is shown.
    void open(const HomeWindow& window) {
        openHomeWindow(window.window);
        ASSERT_TRUE(game.stepUntil([&] { return window.innerPanel->activeSelf(); }, 2.f));
        game.step(1); // the paged view lays its pages out in its first frame
    }

    // Turns the shop's paged view to the page holding `index` and taps the item's card.
    bool tapItem(ShopWindow& shop, int index, int perPage) {
        shop.pages->setPage(index / perPage, false);
        game.step(1);
        return game.tap(pathOf(*shop.items[static_cast<size_t>(index)]));
    }
    static std::string pathOf(const Component& component) { return pathOf(component.transform()); }
    static std::string pathOf(const Transform& t) {
        return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
    }
    bool tapButton(const Button* button) { return game.tap(pathOf(*button)); }
};

} // namespace shopsTest
