/*
 * Gives the run scene its sound by hooking listeners onto objects that already exist.
 * `buildRunAudio` makes the music player and the effect gate first, hands them to the manager and
 * the ball, then passes the gate to one helper per window. Each helper attaches window sounds and
 * adds a click, opening or closing sound to the buttons it finds by path. A window that is not set
 * is skipped silently, while a button missing from a window that is set costs a warning and its
 * sound.
 */
#include "game/scenes/templates/runAudio.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/run/runManager.hpp"
#include "platform/ui/button.hpp"

namespace game {
namespace {

// Follows the window, the child at `path` and its `Button` in turn, with null passed along from
// any step that fails. The result can therefore be null, and callers must test it or go through
// `clickWith`.
Button* buttonAt(const Ref<GameObject>& window, std::string_view path) {
    GameObject* root = window.get();
    Transform* child = root ? root->transform().find(path) : nullptr;
    Button* button = child ? child->gameObject().getComponent<Button>() : nullptr;
    if (!button) Log::warning("runAudio: no button " + std::string(path) + " to give a sound");
    return button;
}

// The click is a template argument because `add` takes the member function at compile time.
template <void (SoundEffectGate::*click)()>
void clickWith(Button* button, SoundEffectGate& sfx) {
    if (button) button->onClick.add<click>(&sfx);
}

// The pause menu opens with the pause button and closes with its resume button; leaving for home
// keeps the plain click, since the curtain's own sound follows at once.
void pauseMenuSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* menu = manager.pauseMenu.get();
    if (!menu) return;
    WindowSounds& sounds = attachWindowSounds(*menu, sfx);
    // The pause button lies outside the menu it opens, so it is looked up under `nonPauseMenu` but
    // plays the pause menu's sound.
    if (Button* pause = buttonAt(manager.nonPauseMenu, "Pause Button"))
        pause->onClick.add<&WindowSounds::playSoundEffectOnOpen>(&sounds);
    if (Button* resume = buttonAt(manager.pauseMenu, "Resume"))
        resume->onClick.add<&WindowSounds::playSoundEffectOnClose>(&sounds);
    clickWith<&SoundEffectGate::playButtonClick1>(buttonAt(manager.pauseMenu, "Home"), sfx);
}

// The run manager plays the opening sound of the game-end menu's first child, so the sound sits
// there rather than on the menu's root.
void gameEndMenuSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* menu = manager.gameEndMenu.get();
    Transform* first = menu ? menu->transform().getChild(0) : nullptr;
    if (!first) return;
    attachWindowSounds(first->gameObject(), sfx);
    // The buttons are siblings of that first child, not inside it, so their paths start at the
    // menu.
    clickWith<&SoundEffectGate::playButtonClick3>(buttonAt(manager.gameEndMenu, "Replay"), sfx);
    clickWith<&SoundEffectGate::playButtonClick1>(buttonAt(manager.gameEndMenu, "Home"), sfx);
    clickWith<&SoundEffectGate::playButtonClick1>(buttonAt(manager.gameEndMenu, "Social Page Button"), sfx);
}

void ratingDialogSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* dialog = manager.ratingDialogBox.get();
    if (!dialog) return;
    WindowSounds& sounds = attachWindowSounds(*dialog, sfx);
    // Rate gets a click of its own, while Not Now plays the dialog's closing sound instead of a
    // click.
    clickWith<&SoundEffectGate::playButtonClick3>(buttonAt(manager.ratingDialogBox, "Rate"), sfx);
    if (Button* notNow = buttonAt(manager.ratingDialogBox, "Not Now"))
        notNow->onClick.add<&WindowSounds::playSoundEffectOnClose>(&sounds);
}

void continuationOfferSounds(RunManager& manager, SoundEffectGate& sfx) {
    ContinuationOffer* offer = manager.continuationOffer.get();
    GameObject* window = offer ? offer->continuationMenu.get() : nullptr;
    if (!window) return;
    attachWindowSounds(*window, sfx);
    clickWith<&SoundEffectGate::playButtonClick3>(offer->payToContinueButton.get(), sfx);
    // This reference holds the button's object rather than the `Button` itself, so it needs a null
    // test before the component lookup.
    if (GameObject* watch = offer->watchAdToContinueButton.get())
        clickWith<&SoundEffectGate::playButtonClick1>(watch->getComponent<Button>(), sfx);
}

} // namespace

MenuAudio buildRunAudio(Scene& scene, RunManager& manager) {
    const MenuAudio audio = buildMenuAudio(scene, MusicId::run);
    // The game-end track is asked for only when the music player calls this function, not while
    // the scene is being built.
    audio.music->requestGameEndSoundtrack = [] { return SoundLibrary::later(MusicId::gameEnd); };
    manager.musicManager = Ref<MusicManager>(*audio.music);
    if (GameObject* ballObject = manager.ball.get())
        if (auto* ball = ballObject->getComponent<BallBounceController>()) {
            ball->soundEffects = Ref<SoundEffectGate>(*audio.sfx);
            ball->musicManager = Ref<MusicManager>(*audio.music);
        }
    pauseMenuSounds(manager, *audio.sfx);
    gameEndMenuSounds(manager, *audio.sfx);
    ratingDialogSounds(manager, *audio.sfx);
    continuationOfferSounds(manager, *audio.sfx);
    return audio;
}

} // namespace game
