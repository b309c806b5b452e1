#include "game/run/tutorialManager.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/run/runControl.hpp"
#include "game/saves/savedState.hpp"
#include "platform/ui/image.hpp"

#include <string>

namespace game {
namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

Ref<GameObject> childObject(const Transform& parent, int index) {
    Transform* child = parent.getChild(index);
    return child ? Ref<GameObject>(child->gameObject()) : Ref<GameObject>();
}

} // namespace

void TutorialManager::awake() {
    // Exact and case-sensitive: "true" is not a tutorial run.
    tutorialModeActive = savedState().tutorialMode();
    if (!tutorialModeActive) return;
    GameObject* menu = tutorialMenu.get();
    Transform* main = menu ? menu->transform().getChild(0) : nullptr;
    if (!main) {
        Log::error("TutorialManager: the tutorial window has no main panel");
        return;
    }
    mainTutorialPanel = Ref<Transform>(*main);
    windowSounds = main->gameObject().getComponent<WindowSounds>();
    tutorialInnerPanel1 = childObject(*main, 0);
    tutorialInnerPanel2 = childObject(*main, 1);
    tutorialInnerPanelEnding = childObject(*main, 2);
    setShown(tutorialInnerPanel1, false);
    setShown(tutorialInnerPanel2, false);
    setShown(tutorialInnerPanelEnding, false);
    setShown(tutorialMenu, false);
}

void TutorialManager::start() {
    if (!runManager) runManager = Ref<RunControl>(findObjectOfType<RunControl>());
    // The alert banner is laid by its own builder; the scene's one carries the tutorial-complete alert.
    if (!alerts_) alerts_ = Ref<TutorialAlerts>(findObjectOfType<TutorialAlerts>());
    // The window sounds go through the scene's sound-effect gate.
    if (WindowSounds* sounds = windowSounds.get())
        if (!sounds->soundEffects)
            sounds->soundEffects = Ref<SoundEffectGate>(findObjectOfType<SoundEffectGate>());
}

void TutorialManager::showTutorial(int tutorialID) {
    setShown(tutorialMenu, true);
    playOpeningSound();
    currentTutorial = tutorialID;
    if (tutorialID != 0 && tutorialID != 1) return;
    setShown(tutorialID == 0 ? tutorialInnerPanel1 : tutorialInnerPanel2, true);
    letTouchesThrough(true);
    if (RunControl* manager = runManager.get()) manager->setGameSpeedToFrozen(false);
}

void TutorialManager::steeringPressed() {
    const GameObject* menu = tutorialMenu.get();
    const GameObject* ending = tutorialInnerPanelEnding.get();
    if (!menu || !menu->activeSelf() || (ending && ending->activeSelf())) return;
    hideTutorialPanels();
}

void TutorialManager::letTouchesThrough(bool through) {
    if (Transform* main = mainTutorialPanel.get())
        if (Image* shade = main->gameObject().getComponent<Image>()) shade->raycastTarget = !through;
}

void TutorialManager::hideTutorialPanels() {
    // A pause that came while the panel was up (the game sent to the background) keeps the game
    // frozen under its menu: the pause menu's resume brings the speed back, with its countdown.
    if (RunControl* manager = runManager.get(); manager && !RunControl::gameIsPaused)
        manager->setGameSpeedToNormal();
    setShown(tutorialInnerPanel1, false);
    setShown(tutorialInnerPanel2, false);
    setShown(tutorialInnerPanelEnding, false);
    setShown(tutorialMenu, false);
    letTouchesThrough(false);
}

void TutorialManager::playerCompletedTutorial() {
    savedState().setTutorialMode(false);
    tutorialModeActive = false;
    if (TutorialAlerts* alerts = alerts_.get()) alerts->showTutorialCompleteAlert();
    startRoutine(waitThenShowFinalInfo());
}

Routine TutorialManager::waitThenShowFinalInfo() {
    co_await waitForSeconds(finalInfoDelay);
    setShown(tutorialMenu, true);
    playOpeningSound();
    setShown(tutorialInnerPanelEnding, true);
    // The run resumes from the final panel through the 3-2-1 countdown.
    if (RunControl* manager = runManager.get()) manager->setGameSpeedToFrozen(true);
}

void TutorialManager::playOpeningSound() {
    if (WindowSounds* sounds = windowSounds.get()) sounds->playSoundEffectOnOpen();
}

} // namespace game
