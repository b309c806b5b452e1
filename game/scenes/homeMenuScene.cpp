/*
 * Assembles the home menu in one pass: backdrop and skin showcase, services and audio, then panel,
 * wallet, windows, dialogs and curtain. Later steps take objects made by earlier ones, so the
 * order of the calls matters: the sound gate and the HomeManager exist before the buttons that
 * call them, and the wallet before the shops that receive its pointer. Clicks are wired here as
 * well, joining panel buttons to window openers and to the sound gate. Labels are gathered for
 * translation last, once the canvases are filled.
 */
#include "game/scenes/homeMenuScene.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/curtains/homeCurtain.hpp"
#include "game/effects/screenCapture.hpp"
#include "game/home/homeManager.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/bestRunButton.hpp"
#include "game/scenes/home/curtain.hpp"
#include "game/scenes/home/gamesServiceSection.hpp"
#include "game/scenes/home/homePanel.hpp"
#include "game/scenes/home/homeScenery.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/home/newVersionDialog.hpp"
#include "game/scenes/home/settingsWindow.hpp"
#include "game/scenes/home/shops.hpp"
#include "game/scenes/home/skinShowcase.hpp"
#include "game/scenes/home/walletPopup.hpp"
#include "game/scenes/home/windows.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/shops/shop.hpp"
#include "game/windows/homeWindowButton.hpp"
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
    const int worldType = savedState().currentWorldType();
    HomeScenery scenery = buildHomeScenery(scene, worldType, true);
    // The showcase takes its position and camera from the scenery, so the backdrop has to be built
    // first.
    SkinShowcase showcase =
        buildSkinShowcase(scene, scenery.showcasePosition, showcaseScale, &scenery.camera->transform());

    buildGamesServiceManager(scene);
    buildRemoteSettingsManager(scene);
    buildAdvertPlayer(scene);
    MenuAudio audio = buildMenuAudio(scene, MusicId::home);
    SoundEffectGate& sfx = *audio.sfx;
    scene.createGameObject("Screen Capture").addComponent<ScreenCapture>();
    auto& texts = scene.createGameObject("UI Texts").addComponent<LabelTranslator>();

    // Made ahead of the panel, shops, erase dialog and curtain because each is given this manager.
    // Its own links, gameUpdateAlertBox and loadingScreenCanvas, are filled further down, once
    // those objects exist.
    GameObject& managerObject = scene.createGameObject("Home Manager");
    auto& manager = managerObject.addComponent<HomeManager>();

    GameObject& canvas = ui::canvas(scene, "Canvas", panelSortOrder);
    HomePanel panel = buildHomePanel(canvas.transform(), manager, sfx);
    buildGamesServiceSection(panel.root->transform());
    buildBestRunButton(panel.root->transform());

    // Built before the windows because both shops need wallet.wallet, yet drawn over them: the
    // sort order decides that, 20 here against 10 for the windows.
    GameObject& walletCanvas = ui::canvas(scene, "Wallet Canvas", walletSortOrder);
    WalletDisplay wallet = buildWallet(walletCanvas.transform());

    // The windows, each opened by its round button, which also holds the back key off while the
    // window is open.
    GameObject& windows = ui::canvas(scene, "Window Canvas", windowSortOrder);
    ShopWindow skins = buildSkinShopWindow(windows.transform(), wallet.wallet, &sfx);
    skins.setShowcase(showcase.skinShowcase);
    ShopWindow worlds = buildWorldShopWindow(windows.transform(), wallet.wallet, &sfx);
    HomeWindow settings =
        buildHomeWindow(windows.transform(), "Settings Window", settingsTitle, "settings.title", &sfx);
    SettingsWindowLinks links;
    links.music = Ref<MusicManager>(audio.music);
    links.effects = Ref<SoundEffectGate>(sfx);
    buildSettingsWindowContent(*settings.content, links);
    // A shop pointer may be null; then only this link is left out, and the window's button below
    // is still wired.
    if (skins.shop) skins.shop->homeManager = Ref<HomeManager>(manager);
    if (worlds.shop) worlds.shop->homeManager = Ref<HomeManager>(manager);

    // The opener is added to the button's own game object, so the pointer that onClick keeps
    // refers to a component living beside the Button that calls it.
    auto& skinButton = panel.skinShopButton->gameObject().addComponent<BallSkinShopButton>();
    skinButton.window = Ref<GameObject>(skins.window.window);
    panel.skinShopButton->onClick.add<&BallSkinShopButton::openClicked>(&skinButton);
    auto& worldButton = panel.worldShopButton->gameObject().addComponent<WorldTypeShopButton>();
    worldButton.window = Ref<GameObject>(worlds.window.window);
    panel.worldShopButton->onClick.add<&WorldTypeShopButton::openClicked>(&worldButton);
    auto& settingsButton = panel.settingsButton->gameObject().addComponent<SettingsButton>();
    settingsButton.window = Ref<GameObject>(settings.window);
    panel.settingsButton->onClick.add<&SettingsButton::openClicked>(&settingsButton);
    // For the two shop buttons and the settings button this is a further listener beside
    // openClicked, so one press both opens the window and clicks. The play button is not in the
    // list because it gets a different click below.
    for (Button* button :
         {panel.skinShopButton, panel.worldShopButton, panel.settingsButton, panel.tutorialButton,
          panel.rateButton, panel.eraseButton, panel.firstSocialButton, panel.secondSocialButton})
        button->onClick.add<&SoundEffectGate::playButtonClick1>(&sfx);
    panel.playButton->onClick.add<&SoundEffectGate::playButtonClick3>(&sfx);

    GameObject& dialogs = ui::canvas(scene, "Dialog Canvas", dialogSortOrder);
    buildEraseDialog(dialogs.transform(), manager, sfx);
    NewVersionDialog versionDialog = buildNewVersionDialog(dialogs.transform());
    // Without a version dialog the manager's gameUpdateAlertBox simply keeps its default.
    if (versionDialog.dialog) {
        attachWindowSounds(*versionDialog.dialog, sfx);
        manager.gameUpdateAlertBox = Ref<GameObject>(versionDialog.dialog);
    }

    HomeCurtainObjects curtain = buildHomeCurtain(scene);
    manager.loadingScreenCanvas = Ref<GameObject>(curtain.canvas);
    if (curtain.curtain) {
        curtain.curtain->homeManager = Ref<HomeManager>(manager);
        curtain.curtain->musicManager = Ref<MusicManager>(audio.music);
        // The swoosh fills both sound slots, in place of the defaults the version dialog uses.
        attachWindowSounds(curtain.curtain->gameObject(), sfx, SoundId::curtainSwoosh,
                           SoundId::curtainSwoosh);
    }

    // Runs after every builder above has added its labels; the curtain's canvas is not among these
    // roots.
    for (GameObject* root : {&canvas, &walletCanvas, &windows, &dialogs})
        texts.addTranslatedLabelsUnder(root->transform());
}

} // namespace game
