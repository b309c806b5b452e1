#include "game/home/homeManager.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/curtains/homeCurtain.hpp"
#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/services/gamesServiceManager.hpp"
#include "game/services/remoteSettingsManager.hpp"
#include "platform/app/settings.hpp"
#include "platform/input/input.hpp"
#include "platform/store/store.hpp"

namespace game {

namespace {
constexpr float eraseDelay = 1.f;

void playOpeningSound(GameObject* window) {
    if (!window) return;
    if (auto* sounds = window->getComponent<WindowSounds>()) sounds->PlaySoundEffect_OnOpen();
}
} // namespace

void HomeManager::awake() {
    Time::setTimeScale(1.f);
    // The curtain covers the screen from the first frame and slides away by itself.
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
}

void HomeManager::start() {
    allowedToQuit = true;
    if (GameObject* canvas = loadingScreenCanvas.get())
        loadingGraphic = Ref<HomeCurtain>(canvas->getComponentInChildren<HomeCurtain>(true));
    remoteSettingsMgr = Ref<RemoteSettingsManager>(RemoteSettingsManager::instance());
    socialsManager = Ref<GamesServiceManager>(GamesServiceManager::instance());
    if (Dropdown* choice = ControlTypeDropDown.get())
        choice->setValueWithoutNotify(Store::active().getInt(keys::ControlType));
    Reload_Highscore_Display();
}

void HomeManager::update() {
    if (Input::getKeyDown(Key::Escape) && allowedToQuit) Application::quit();
}

int HomeManager::HighScore() const {
    return Store::active().getInt(keys::Highscore);
}

std::string HomeManager::AddComma(int amount) {
    return formatN0(amount);
}

void HomeManager::Reload_Highscore_Display() {
    const int best = HighScore();
    if (best < 0) return;
    if (Text* display = HighScoreDisplayer.get()) display->text = AddComma(best);
    Store& store = Store::active();
    if (store.getString(keys::doHighScoreCelebrationInHome) == savedTrue) {
        store.setString(keys::doHighScoreCelebrationInHome, savedFalse);
        if (GameObject* signal = highscorePassedSignalGraphic.get()) signal->setActive(true);
    }
    if (best <= 0) {
        if (Text* rank = RankDisplayer.get())
            if (Transform* panel = rank->transform().parent()) panel->gameObject().setActive(false);
        return;
    }
    updateRank(best);
}

void HomeManager::updateRank(int highscore) {
    const float score = static_cast<float>(highscore);
    size_t j = 0;
    while (j < rankingsScores.size() && !(rankingsScores[j] > score))
        ++j;
    // At or past the last threshold, or below the first (a table the scene got wrong): the
    // display stays as it is rather than reading outside the names.
    if (j == rankingsScores.size() || j == 0 || j - 1 >= rankingsNames.size()) return;
    const std::string& name = rankingsNames[j - 1];
    if (Text* display = RankDisplayer.get()) {
        display->text = name;
        if (j - 1 < rankingsTextKeys.size())
            if (auto* property = display->getComponent<TranslatedText>())
                property->TextKey = rankingsTextKeys[j - 1];
    }
    Store& store = Store::active();
    if (store.getString(keys::Last_Rank) == name) return;
    store.setString(keys::Last_Rank, name);
    if (GameObject* signal = RankIncreaseSignalGraphic.get()) signal->setActive(true);
}

void HomeManager::changeControlType(int value) {
    Store::active().setInt(keys::ControlType, value);
}

void HomeManager::PlayGame_Clicked() {
    allowedToQuit = false;
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toGame");
}

void HomeManager::PlayTutorialAgain() {
    allowedToQuit = false;
    Store::active().setString(keys::TutorialMode, savedTrue);
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toGame");
}

void HomeManager::EraseGame_clicked() {
    GameObject* dialog = eraseGame_DialogueBox.get();
    if (!dialog) return;
    dialog->setActive(true);
    playOpeningSound(dialog);
}

void HomeManager::CancelErase_clicked() {
    if (GameObject* dialog = eraseGame_DialogueBox.get()) dialog->setActive(false);
}

void HomeManager::ConfirmErase_clicked() {
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(true);
    activateCurtain("toEraseData");
}

void HomeManager::TotallyEraseEveryData() {
    startRoutine(waitBeforeErasingData());
}

Routine HomeManager::waitBeforeErasingData() {
    co_await waitForSeconds(eraseDelay);
    Store::active().setInt(keys::NewPlayerSetUp_Status, 0);
    Engine::current().loadScene(initSceneName);
}

void HomeManager::RateGame_clicked() {
    openApplicationStore();
}

void HomeManager::openApplicationStore() {
    Application::openUrl(Settings::active().get("store_page_url"));
}

void HomeManager::closeGameUpdateAlertBox() {
    if (GameObject* dialog = gameUpdateAlertBox.get()) dialog->setActive(false);
}

void HomeManager::facebookpage_clicked() {
    Application::openUrl(Settings::active().get("social_page_1_url"));
}

void HomeManager::instagramPage_clicked() {
    Application::openUrl(Settings::active().get("social_page_2_url"));
}

void HomeManager::activateCurtain(const std::string& destination) {
    if (HomeCurtain* curtain = loadingGraphic.get()) {
        curtain->ActivateTransition(destination);
        return;
    }
    // Without a curtain the player must still get where they asked to go.
    Log::warning("HomeManager: no curtain in the scene; going to '" + destination + "' at once");
    if (destination == "toGame")
        Engine::current().loadScene(gameSceneName);
    else if (destination == "toEraseData")
        TotallyEraseEveryData();
}

} // namespace game
