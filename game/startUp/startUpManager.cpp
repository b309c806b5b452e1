#include "game/startUp/startUpManager.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/content/meshLibrary.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/curtains/startUpCurtain.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "platform/app/settings.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"

namespace game {

void StartUpManager::awake() {
    // Everything a run plays and draws is made now, behind the title, so nothing is synthesised
    // or built in the middle of a run.
    SoundLibrary::warmUpInBackground();
    MeshLibrary::warmUp();
    // Before any component of the scene starts: the music reads the sound setting this writes
    // (run later, a first start would keep the title and the privacy notice silent), and the
    // texts the language.
    if (runFirstRunSetUp(savedState().store())) {
        if (auto* texts = findObjectOfType<LabelTranslator>()) texts->showLanguage(savedState().language());
    }
}

void StartUpManager::start() {
    startRoutine(sceneStart());
}

Routine StartUpManager::sceneStart() {
    Time::setTimeScale(1.f);
    // The games service the front end installed serves the whole process from here on; every
    // later sign-in, achievement and score goes through it. Nothing to configure beyond that:
    // its identifiers come from the settings.
    Log::info(Services::gamesService().isSignedIn() ? "games service ready (signed in)"
                                                    : "games service ready");
    if (GameObject* canvas = loadingScreenCanvas.get()) canvas->setActive(false);
    co_await waitForSeconds(startDelay);

    if (savedState().acceptedPrivacyPolicy()) {
        loadHome();
    } else if (GameObject* window = privacyPolicyObject.get()) {
        window->setActive(true);
        if (auto* sounds = window->getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
    } else {
        // A scene without the notice cannot ask for it; going on beats hanging at the title.
        Log::error("StartUpManager: no privacy window in the scene");
        loadHome();
    }
}

void StartUpManager::showFullPrivacyPolicy() {
    Application::openUrl(Settings::active().get("privacy_policy_url"));
}

void StartUpManager::acceptedPrivacyPolicy() {
    savedState().acceptPrivacyPolicy();
    startRoutine(waitThenLoadHome());
}

Routine StartUpManager::waitThenLoadHome() {
    co_await waitForSeconds(delayAfterAccepting);
    loadHome();
}

void StartUpManager::loadHome() {
    // One sweep per visit: a second call would restart the curtain's sound and fade.
    if (leavingForHome_) return;
    GameObject* canvas = loadingScreenCanvas.get();
    if (!canvas) {
        Log::error("StartUpManager: no curtain canvas; loading the home menu directly");
        Engine::current().loadScene(homeMenuSceneName);
        leavingForHome_ = true;
        return;
    }
    auto* curtain = canvas->getComponentInChildren<StartUpCurtain>(true);
    canvas->setActive(true);
    leavingForHome_ = true;
    if (curtain) {
        curtain->activateTransition();
    } else {
        Log::error("StartUpManager: no curtain under the curtain canvas; loading the home menu directly");
        Engine::current().loadScene(homeMenuSceneName);
    }
}

} // namespace game
