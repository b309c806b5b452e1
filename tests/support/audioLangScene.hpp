/*
 * Builds a small scene with sound, music, translation and settings, and gives tests typed access
 * to its parts. AudioLangScene owns the game: its constructor fills the saved values, load() then
 * runs buildAudioLangScene, and the accessors look objects up by path. A test that needs other
 * saved values has to write them between construction and load(). The accessors work only after
 * load(), as they search the loaded scene. tapDropdownOption then acts as the player's finger on
 * the language list.
 */
#pragma once
// A small home-like scene for these tests: the music and effect managers, the texts manager,
// one translated label and the settings window's content in a card, built as the home menu
// builds them.

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/audio/soundToggle.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/settingsWindow.hpp"
#include "game/scenes/uiKit.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace audioLangTest {

using namespace game;

// A few seconds of a quiet tone: long enough to see a position, cheap to make.
inline AudioClipPtr testClip(const char* name, float seconds = 4.f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(clip->sampleRate * seconds), int16_t(1000));
    return clip;
}

// Taps option `index` of the open drop-down at `path`, wherever its list was laid out.
inline bool tapDropdownOption(testSupport::TestGame& game, const std::string& path, const Dropdown& dropdown,
                              int index) {
    const glm::vec2 centre = *game.screenCenterOf(path);
    // Probes a vertical line through the drop-down's centre, 1920 up and down in steps of 8, which
    // makes 481 points. An option at least 8 high that crosses the line cannot slip between two of
    // them. The first hit is tapped; with no hit nothing is tapped and the result is false.
    for (float dy = -1920.f; dy <= 1920.f; dy += 8.f) {
        const glm::vec2 point = centre + glm::vec2(0.f, dy);
        if (dropdown.optionAt(point) == index) {
            game.tapAt(point);
            return true;
        }
    }
    return false;
}

inline constexpr float sceneMusicVolume = 0.8f;
// The label's text before any translation: a label that still shows it has not been translated.
inline constexpr const char* builtInPlayText = "built-in play";

inline void buildAudioLangScene(Scene& scene) {
    GameObject& musicObject = scene.createGameObject("Music Manager");
    musicObject.addComponent<AudioSource>(testClip("home"), sceneMusicVolume, true);
    auto& music = musicObject.addComponent<MusicManager>();
    music.gameplaySoundtrack = testClip("run");
    music.gameEndSoundtrack = testClip("end");

    GameObject& sfxObject = scene.createGameObject("Sfx Manager");
    sfxObject.addComponent<AudioSource>();
    auto& sfx = sfxObject.addComponent<SoundEffectGate>();
    sfx.buttonClick1 = testClip("click1", 0.2f);
    sfx.buttonClick2 = testClip("click2", 0.2f);
    sfx.buttonClick3 = testClip("click3", 0.2f);

    auto& texts = scene.createGameObject("Texts").addComponent<LabelTranslator>();

    Transform& canvas = ui::canvas(scene, "Canvas", 0).transform();
    TranslatedText::attach(ui::label(canvas, "Play", builtInPlayText, ui::centered({600, 150}, {0, 700})),
                           "home.play");
    // Runs once the label has its key and before the window exists, so "Play" is the only label
    // under the canvas at this point.
    texts.addTranslatedLabelsUnder(canvas);

    Image& card = ui::panel(canvas, "Window", ui::centered({900, 700}), ui::palette::paper);
    auto& windowSounds = card.gameObject().addComponent<WindowSounds>();
    // The window gets an audio source of its own, apart from the one on "Sfx Manager" that
    // soundSource() returns.
    windowSounds.audioplayer = Ref<AudioSource>(card.gameObject().addComponent<AudioSource>());
    windowSounds.openingSound = testClip("open", 0.3f);
    windowSounds.closingSound = testClip("close", 0.3f);
    windowSounds.soundEffects = Ref<SoundEffectGate>(sfx);

    // Comes last because the content takes references to all three managers, which must exist by
    // then.
    buildSettingsWindowContent(
        card.transform(), {Ref<MusicManager>(music), Ref<SoundEffectGate>(sfx), Ref<LabelTranslator>(texts)});
}

struct AudioLangScene {
    testSupport::TestGame game;

    explicit AudioLangScene(int soundStatus = 1) {
        writeFirstRunValues(game.store());
        // Written after the first-run values so that the caller's choice wins, and before load()
        // so that the scene starts with it.
        game.store().setInt(keys::soundStatus, soundStatus);
    }
    void load() { game.loadScene(buildAudioLangScene, "HomeLike"); }

    template <class T>
    T& component(const char* path) const {
        // Looked up afresh on each call, so no reference is held here from one load to the next.
        GameObject* object = game.find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->getComponent<T>();
    }
    MusicManager& music() const { return component<MusicManager>("Music Manager"); }
    AudioSource& musicSource() const { return component<AudioSource>("Music Manager"); }
    SoundEffectGate& sfx() const { return component<SoundEffectGate>("Sfx Manager"); }
    AudioSource& soundSource() const { return component<AudioSource>("Sfx Manager"); }
    LabelTranslator& texts() const { return component<LabelTranslator>("Texts"); }
    Text& playLabel() const { return component<Text>("Canvas/Play"); }
    // "Canvas" and "Window" are the names given in buildAudioLangScene; renaming either there
    // breaks both paths.
    static constexpr const char* togglePath = "Canvas/Window/Settings Content/Sound Toggle";
    static constexpr const char* dropdownPath =
        "Canvas/Window/Settings Content/Language Row/Language Dropdown";
    Dropdown& dropdown() const { return component<Dropdown>(dropdownPath); }
};

} // namespace audioLangTest
