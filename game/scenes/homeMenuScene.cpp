#include "game/scenes/homeMenuScene.hpp"

#include "game/audio_lang/All_ui_texts_manager.hpp"
#include "game/audio_lang/MusicManager.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/flow/LoadingGraphic_Property.hpp"
#include "game/flow/gameManager.hpp"
#include "game/flow/savedState.hpp"
#include "game/scenery/engineScreenCapture.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/home/curtain.hpp"
#include "game/scenes/home/gamesServiceSection.hpp"
#include "game/scenes/home/homePanel.hpp"
#include "game/scenes/home/homeScenery.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/home/newVersionDialog.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/store/store.hpp"

namespace game {
namespace {

// Windows and dialogs draw above the panel; the curtain above everything.
constexpr int panelSortOrder = 0;
constexpr int dialogSortOrder = 30;

void buildShowcasePlaceholder(Scene& scene, glm::vec3 position) {
    const auto skins = catalogue::ballSkins();
    const int chosen = Store::active().getInt(keys::CurrentBall_skin);
    const size_t index = chosen >= 0 && static_cast<size_t>(chosen) < skins.size() ? size_t(chosen) : 0;
    GameObject& ball = scene.createGameObject("Showcase");
    ball.transform().setPosition(position);
    ball.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::Ball), skins[index].look);
}

} // namespace

void buildHomeMenuScene(Scene& scene) {
    const int worldType = Store::active().getInt(keys::Current_Worldtype);
    HomeScenery scenery = buildHomeScenery(scene, worldType, true);
    buildShowcasePlaceholder(scene, scenery.showcasePosition);

    buildSocialsManager(scene);
    buildRemoteSettingsManager(scene);
    buildAdsPlayer(scene);
    MenuAudio audio = buildMenuAudio(scene, MusicId::Home);
    scene.createGameObject("Screen Capture").addComponent<engineScreenCapture>();

    GameObject& managerObject = scene.createGameObject("Home Manager");
    auto& manager = managerObject.addComponent<gameManager>();

    GameObject& canvas = ui::canvas(scene, "Canvas", panelSortOrder);
    HomePanel panel = buildHomePanel(canvas.transform(), manager, *audio.sfx);
    buildGamesServiceSection(panel.root->transform());

    GameObject& dialogs = ui::canvas(scene, "Dialog Canvas", dialogSortOrder);
    buildEraseDialog(dialogs.transform(), manager, *audio.sfx);
    NewVersionDialog versionDialog = buildNewVersionDialog(dialogs.transform());
    if (versionDialog.dialog) {
        attachWindowSounds(*versionDialog.dialog, *audio.sfx);
        manager.gameUpdateAlertBox = Ref<GameObject>(versionDialog.dialog);
    }

    HomeCurtain curtain = buildHomeCurtain(scene);
    manager.loadingScreenCanvas = Ref<GameObject>(curtain.canvas);
    if (curtain.curtain) {
        curtain.curtain->gameMgr = Ref<gameManager>(manager);
        curtain.curtain->musicManager = Ref<MusicManager>(audio.music);
        attachWindowSounds(curtain.curtain->gameObject(), *audio.sfx, SoundId::CurtainSwoosh,
                           SoundId::CurtainSwoosh);
    }

    auto& texts = scene.createGameObject("UI Texts").addComponent<All_ui_texts_manager>();
    texts.addTranslatedLabelsUnder(canvas.transform());
    texts.addTranslatedLabelsUnder(dialogs.transform());
}

} // namespace game
