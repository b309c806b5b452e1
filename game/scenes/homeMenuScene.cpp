#include "game/scenes/homeMenuScene.hpp"

#include "game/audio_lang/All_ui_texts_manager.hpp"
#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/flow/LoadingGraphic_Property.hpp"
#include "game/flow/gameManager.hpp"
#include "game/flow/savedState.hpp"
#include "game/scenery/engineScreenCapture.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/curtain.hpp"
#include "game/scenes/home/gamesServiceSection.hpp"
#include "game/scenes/home/homePanel.hpp"
#include "game/scenes/home/homeScenery.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/home/newVersionDialog.hpp"
#include "game/scenes/home/settingsWindow.hpp"
#include "game/scenes/home/shops.hpp"
#include "game/scenes/home/walletPopup.hpp"
#include "game/scenes/home/windows.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/shops/Ballskin_shop_manager.hpp"
#include "game/shops/Worldtype_item_shop_manager.hpp"
#include "game/shops/main_button_ballskinshop_click_hanlder.hpp"
#include "game/shops/main_button_settings_click_hanlder.hpp"
#include "game/shops/main_button_worldtypeshop_click_hanlder.hpp"
#include "platform/store/store.hpp"

namespace game {
namespace {

// The windows draw above the panel, the wallet above the windows (the shops show the balance),
// the dialogs above both; the curtain above everything.
constexpr int panelSortOrder = 0;
constexpr int windowSortOrder = 10;
constexpr int walletSortOrder = 20;
constexpr int dialogSortOrder = 30;
constexpr float showcaseScale = 1.f;
constexpr const char* settingsTitle = "SETTINGS";

} // namespace

void buildHomeMenuScene(Scene& scene) {
    const int worldType = Store::active().getInt(keys::Current_Worldtype);
    HomeScenery scenery = buildHomeScenery(scene, worldType, true);
    SkinShowcase showcase =
        buildSkinShowcase(scene, scenery.showcasePosition, showcaseScale, &scenery.camera->transform());

    buildSocialsManager(scene);
    buildRemoteSettingsManager(scene);
    buildAdsPlayer(scene);
    MenuAudio audio = buildMenuAudio(scene, MusicId::Home);
    Sfx_Manager& sfx = *audio.sfx;
    scene.createGameObject("Screen Capture").addComponent<engineScreenCapture>();
    auto& texts = scene.createGameObject("UI Texts").addComponent<All_ui_texts_manager>();

    GameObject& managerObject = scene.createGameObject("Home Manager");
    auto& manager = managerObject.addComponent<gameManager>();

    GameObject& canvas = ui::canvas(scene, "Canvas", panelSortOrder);
    HomePanel panel = buildHomePanel(canvas.transform(), manager, sfx);
    buildGamesServiceSection(panel.root->transform());

    GameObject& walletCanvas = ui::canvas(scene, "Wallet Canvas", walletSortOrder);
    WalletDisplay wallet = buildWallet(walletCanvas.transform());

    // The windows, each opened by its round button, which also holds the back key off while the
    // window is open.
    GameObject& windows = ui::canvas(scene, "Window Canvas", windowSortOrder);
    SkinShopWindow skins = buildSkinShopWindow(windows.transform(), wallet.wallet, &sfx);
    skins.setShowcase(showcase.showcaser);
    WorldShopWindow worlds = buildWorldShopWindow(windows.transform(), wallet.wallet, &sfx);
    HomeWindow settings =
        buildHomeWindow(windows.transform(), "Settings Window", settingsTitle, "settings.title", &sfx);
    SettingsWindowLinks links;
    links.music = Ref<MusicManager>(audio.music);
    links.effects = Ref<Sfx_Manager>(sfx);
    buildSettingsWindowContent(*settings.content, links);
    if (skins.shop) skins.shop->game_mgr_homeScene = Ref<gameManager>(manager);
    if (worlds.shop) worlds.shop->game_mgr_homeScene = Ref<gameManager>(manager);

    auto& skinButton =
        panel.skinShopButton->gameObject().addComponent<main_button_ballskinshop_click_hanlder>();
    skinButton.ballSkinShopWindow = Ref<GameObject>(skins.window.window);
    panel.skinShopButton->onClick.add(&skinButton,
                                      &main_button_ballskinshop_click_hanlder::OpenBallSkinShop_Clicked);
    auto& worldButton =
        panel.worldShopButton->gameObject().addComponent<main_button_worldtypeshop_click_hanlder>();
    worldButton.worldTypeShopWindow = Ref<GameObject>(worlds.window.window);
    panel.worldShopButton->onClick.add(&worldButton,
                                       &main_button_worldtypeshop_click_hanlder::OpenWorldTypeShop_Clicked);
    auto& settingsButton =
        panel.settingsButton->gameObject().addComponent<main_button_settings_click_hanlder>();
    settingsButton.settingsWindow = Ref<GameObject>(settings.window);
    panel.settingsButton->onClick.add(&settingsButton,
                                      &main_button_settings_click_hanlder::OpenSettings_Clicked);
    for (Button* button :
         {panel.skinShopButton, panel.worldShopButton, panel.settingsButton, panel.tutorialButton,
          panel.rateButton, panel.eraseButton, panel.firstSocialButton, panel.secondSocialButton})
        button->onClick.add(&sfx, &Sfx_Manager::PlayButtonSfx_Type1);
    panel.playButton->onClick.add(&sfx, &Sfx_Manager::PlayButtonSfx_Type3);

    GameObject& dialogs = ui::canvas(scene, "Dialog Canvas", dialogSortOrder);
    buildEraseDialog(dialogs.transform(), manager, sfx);
    NewVersionDialog versionDialog = buildNewVersionDialog(dialogs.transform());
    if (versionDialog.dialog) {
        attachWindowSounds(*versionDialog.dialog, sfx);
        manager.gameUpdateAlertBox = Ref<GameObject>(versionDialog.dialog);
    }

    HomeCurtain curtain = buildHomeCurtain(scene);
    manager.loadingScreenCanvas = Ref<GameObject>(curtain.canvas);
    if (curtain.curtain) {
        curtain.curtain->gameMgr = Ref<gameManager>(manager);
        curtain.curtain->musicManager = Ref<MusicManager>(audio.music);
        attachWindowSounds(curtain.curtain->gameObject(), sfx, SoundId::CurtainSwoosh,
                           SoundId::CurtainSwoosh);
    }

    for (GameObject* root : {&canvas, &walletCanvas, &windows, &dialogs})
        texts.addTranslatedLabelsUnder(root->transform());
}

} // namespace game
