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

Button* buttonAt(const Ref<GameObject>& window, std::string_view path) {
    GameObject* root = window.get();
    Transform* child = root ? root->transform().find(path) : nullptr;
    Button* button = child ? child->gameObject().getComponent<Button>() : nullptr;
    if (!button) Log::warning("runAudio: no button " + std::string(path) + " to give a sound");
    return button;
}

void clickWith(Button* button, SoundEffectGate& sfx, void (SoundEffectGate::*click)()) {
    if (button) button->onClick.add(&sfx, click);
}

// The pause menu opens with the pause button and closes with its resume button; leaving for home
// keeps the plain click, since the curtain's own sound follows at once.
void pauseMenuSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* menu = manager.PauseMenu.get();
    if (!menu) return;
    WindowSounds& sounds = attachWindowSounds(*menu, sfx);
    if (Button* pause = buttonAt(manager.NonPauseMenu, "Pause Button"))
        pause->onClick.add(&sounds, &WindowSounds::PlaySoundEffect_OnOpen);
    if (Button* resume = buttonAt(manager.PauseMenu, "Resume"))
        resume->onClick.add(&sounds, &WindowSounds::PlaySoundEffect_OnClose);
    clickWith(buttonAt(manager.PauseMenu, "Home"), sfx, &SoundEffectGate::PlayButtonSfx_Type1);
}

// The run manager plays the opening sound of the game-end menu's first child, so the sound sits
// there rather than on the menu's root.
void gameEndMenuSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* menu = manager.GameEndMenu.get();
    Transform* first = menu ? menu->transform().getChild(0) : nullptr;
    if (!first) return;
    attachWindowSounds(first->gameObject(), sfx);
    clickWith(buttonAt(manager.GameEndMenu, "Replay"), sfx, &SoundEffectGate::PlayButtonSfx_Type3);
    clickWith(buttonAt(manager.GameEndMenu, "Home"), sfx, &SoundEffectGate::PlayButtonSfx_Type1);
}

void ratingDialogSounds(RunManager& manager, SoundEffectGate& sfx) {
    GameObject* dialog = manager.RatingDialogBox.get();
    if (!dialog) return;
    WindowSounds& sounds = attachWindowSounds(*dialog, sfx);
    clickWith(buttonAt(manager.RatingDialogBox, "Rate"), sfx, &SoundEffectGate::PlayButtonSfx_Type3);
    if (Button* notNow = buttonAt(manager.RatingDialogBox, "Not Now"))
        notNow->onClick.add(&sounds, &WindowSounds::PlaySoundEffect_OnClose);
}

void continuationOfferSounds(RunManager& manager, SoundEffectGate& sfx) {
    ContinuationOffer* offer = manager.gameContinuationManager.get();
    GameObject* window = offer ? offer->Game_Continuation_Menu.get() : nullptr;
    if (!window) return;
    attachWindowSounds(*window, sfx);
    clickWith(offer->PayToContinueButton.get(), sfx, &SoundEffectGate::PlayButtonSfx_Type3);
    if (GameObject* watch = offer->watchAdToContinueButton.get())
        clickWith(watch->getComponent<Button>(), sfx, &SoundEffectGate::PlayButtonSfx_Type1);
}

} // namespace

MenuAudio buildRunAudio(Scene& scene, RunManager& manager) {
    const MenuAudio audio = buildMenuAudio(scene, MusicId::Run);
    audio.music->GameEndSoundtrack = SoundLibrary::later(MusicId::GameEnd);
    manager.musicManager = Ref<MusicManager>(*audio.music);
    if (GameObject* ballObject = manager.Ball.get())
        if (auto* ball = ballObject->getComponent<BallBounceController>()) {
            ball->sfx_manager = Ref<SoundEffectGate>(*audio.sfx);
            ball->musicManager = Ref<MusicManager>(*audio.music);
        }
    pauseMenuSounds(manager, *audio.sfx);
    gameEndMenuSounds(manager, *audio.sfx);
    ratingDialogSounds(manager, *audio.sfx);
    continuationOfferSounds(manager, *audio.sfx);
    return audio;
}

} // namespace game
