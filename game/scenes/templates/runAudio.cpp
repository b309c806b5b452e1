#include "game/scenes/templates/runAudio.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/flow/GameContinuation_Manager.hpp"
#include "game/flow/gameManager_GameSide.hpp"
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

void clickWith(Button* button, Sfx_Manager& sfx, void (Sfx_Manager::*click)()) {
    if (button) button->onClick.add(&sfx, click);
}

// The pause menu opens with the pause button and closes with its resume button; leaving for home
// keeps the plain click, since the curtain's own sound follows at once.
void pauseMenuSounds(gameManager_GameSide& manager, Sfx_Manager& sfx) {
    GameObject* menu = manager.PauseMenu.get();
    if (!menu) return;
    Window_Sfx_property& sounds = attachWindowSounds(*menu, sfx);
    if (Button* pause = buttonAt(manager.NonPauseMenu, "Pause Button"))
        pause->onClick.add(&sounds, &Window_Sfx_property::PlaySoundEffect_OnOpen);
    if (Button* resume = buttonAt(manager.PauseMenu, "Resume"))
        resume->onClick.add(&sounds, &Window_Sfx_property::PlaySoundEffect_OnClose);
    clickWith(buttonAt(manager.PauseMenu, "Home"), sfx, &Sfx_Manager::PlayButtonSfx_Type1);
}

// The run manager plays the opening sound of the game-end menu's first child, so the sound sits
// there rather than on the menu's root.
void gameEndMenuSounds(gameManager_GameSide& manager, Sfx_Manager& sfx) {
    GameObject* menu = manager.GameEndMenu.get();
    Transform* first = menu ? menu->transform().getChild(0) : nullptr;
    if (!first) return;
    attachWindowSounds(first->gameObject(), sfx);
    clickWith(buttonAt(manager.GameEndMenu, "Replay"), sfx, &Sfx_Manager::PlayButtonSfx_Type3);
    clickWith(buttonAt(manager.GameEndMenu, "Home"), sfx, &Sfx_Manager::PlayButtonSfx_Type1);
}

void ratingDialogSounds(gameManager_GameSide& manager, Sfx_Manager& sfx) {
    GameObject* dialog = manager.RatingDialogBox.get();
    if (!dialog) return;
    Window_Sfx_property& sounds = attachWindowSounds(*dialog, sfx);
    clickWith(buttonAt(manager.RatingDialogBox, "Rate"), sfx, &Sfx_Manager::PlayButtonSfx_Type3);
    if (Button* notNow = buttonAt(manager.RatingDialogBox, "Not Now"))
        notNow->onClick.add(&sounds, &Window_Sfx_property::PlaySoundEffect_OnClose);
}

void continuationOfferSounds(gameManager_GameSide& manager, Sfx_Manager& sfx) {
    GameContinuation_Manager* offer = manager.gameContinuationManager.get();
    GameObject* window = offer ? offer->Game_Continuation_Menu.get() : nullptr;
    if (!window) return;
    attachWindowSounds(*window, sfx);
    clickWith(offer->PayToContinueButton.get(), sfx, &Sfx_Manager::PlayButtonSfx_Type3);
    if (GameObject* watch = offer->watchAdToContinueButton.get())
        clickWith(watch->getComponent<Button>(), sfx, &Sfx_Manager::PlayButtonSfx_Type1);
}

} // namespace

MenuAudio buildRunAudio(Scene& scene, gameManager_GameSide& manager) {
    const MenuAudio audio = buildMenuAudio(scene, MusicId::Run);
    audio.music->GameEndSoundtrack = SoundLibrary::later(MusicId::GameEnd);
    manager.musicManager = Ref<MusicManager>(*audio.music);
    if (GameObject* ballObject = manager.Ball.get())
        if (auto* ball = ballObject->getComponent<ballBounceController>()) {
            ball->sfx_manager = Ref<Sfx_Manager>(*audio.sfx);
            ball->musicManager = Ref<MusicManager>(*audio.music);
        }
    pauseMenuSounds(manager, *audio.sfx);
    gameEndMenuSounds(manager, *audio.sfx);
    ratingDialogSounds(manager, *audio.sfx);
    continuationOfferSounds(manager, *audio.sfx);
    return audio;
}

} // namespace game
