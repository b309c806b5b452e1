// The home menu's labels follow the saved language: from the scene's first frame, and half a
// second after every choice in the settings window's drop-down, and the choice is kept.

#include "game/language/languageChoice.hpp"
#include "tests/support/audioLangScene.hpp"
#include "tests/support/langFixture.hpp"

#include <gtest/gtest.h>

using namespace audioLangTest;

namespace {

// Drives a small scene through changes of language and compares the captions on screen with the
// language held in the saved state. The usual path is to load the scene, step simulated time, pick
// an option in the drop-down or set its value, and read the play label before and after a little
// over half a second. The store ties the steps together: a choice is written there at once, and
// the next load of the scene starts from it. Tests that need another table write a resource folder
// before the scene loads, because the table has to be in place by then.
int optionOf(const char* language) {
    const auto& languages = settingsLanguages();
    // A name that is not in the list gives the list's size, one past the last option, and no
    // failure, so callers must pass a name that settingsLanguages() holds.
    return static_cast<int>(std::find(languages.begin(), languages.end(), language) - languages.begin());
}

TEST(UiTexts, FirstRunLabelsAreInTheSavedLanguageFromTheFirstFrame) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    AudioLangScene scene;
    scene.load();
    Text& sound = scene.component<Text>("Canvas/Window/Settings Content/Sound Toggle/Caption");
    // One step is far less than the half-second wait after a choice, so labels that were only
    // assigned after such a wait would still show their built-in text here.
    scene.game.step(1);
    EXPECT_NE(scene.playLabel().text, builtInPlayText);
    EXPECT_EQ(scene.playLabel().text, "PLAY");
    EXPECT_EQ(sound.text, "SOUND");
    EXPECT_EQ(scene.texts().currentLang, "English");
    EXPECT_EQ(scene.game.log().end(),
              std::find_if(scene.game.log().begin(), scene.game.log().end(),
                           [](const LogEntry& e) { return e.level == LogLevel::error; }))
        << "the real resource is found and every key of the scene exists";
}

TEST(UiTexts, AChosenLanguageIsSavedAndHoldsAcrossSceneLoads) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    AudioLangScene scene;
    scene.load();
    scene.game.stepSeconds(0.6f);

    // Through the control the player uses: open the list, tap Russian in it.
    ASSERT_TRUE(scene.game.tap(AudioLangScene::dropdownPath));
    ASSERT_TRUE(scene.dropdown().isExpanded());
    ASSERT_TRUE(
        tapDropdownOption(scene.game, AudioLangScene::dropdownPath, scene.dropdown(), optionOf("Russian")));
    EXPECT_FALSE(scene.dropdown().isExpanded());
    EXPECT_TRUE(scene.game.logged(LogLevel::info, ":: Language Value changed!"));
    // The store already holds Russian while the label still reads PLAY: saving does not wait for
    // the switch, so the choice is kept even if the scene goes away within the delay.
    EXPECT_EQ(scene.game.store().getString(keys::currentLanguage), "Russian");
    EXPECT_EQ(scene.playLabel().text, "PLAY") << "switches only after the delay";
    scene.game.stepSeconds(0.55f);
    EXPECT_EQ(scene.playLabel().text, "ИГРАТЬ");

    // Loads again with Russian in the store and no further choice, so label and drop-down have to
    // take the language from what was saved.
    scene.load();
    scene.game.stepSeconds(0.6f);
    EXPECT_EQ(scene.playLabel().text, "ИГРАТЬ");
    EXPECT_EQ(
        scene.component<Text>("Canvas/Window/Settings Content/Language Row/Language Dropdown/Caption").text,
        "Русский")
        << "the drop-down shows the saved language";
}

TEST(UiTexts, TwoQuickChangesEndInTheLastOne) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    AudioLangScene scene;
    scene.load();
    scene.game.stepSeconds(0.6f);
    scene.dropdown().setValue(optionOf("German"));
    scene.game.stepSeconds(0.2f);
    // Set 0.2 s after German, so the two waits overlap and end at about 0.5 s and 0.7 s. The label
    // is read at 0.55 s, between the two, and at 0.85 s, after both.
    scene.dropdown().setValue(optionOf("French"));
    scene.game.stepSeconds(0.35f); // the first change's wait is over: it assigns the newer table
    EXPECT_EQ(scene.playLabel().text, "JOUER");
    scene.game.stepSeconds(0.3f);
    EXPECT_EQ(scene.playLabel().text, "JOUER");
    EXPECT_EQ(scene.game.store().getString(keys::currentLanguage), "French");
}

TEST(UiTexts, ChoosingTheShownLanguageAgainReassignsTheSameTexts) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    AudioLangScene scene;
    scene.load();
    scene.game.stepSeconds(0.6f);
    // Without this the label would already read PLAY, and the check at the end would pass even if
    // nothing had been assigned.
    scene.playLabel().text = "changed by someone";
    scene.component<LanguageChoice>(AudioLangScene::dropdownPath).onLanguageChanged();
    scene.game.stepSeconds(0.55f);
    EXPECT_EQ(scene.playLabel().text, "PLAY");
}

TEST(UiTexts, WithoutAUsableTableTheLabelsKeepTheirBuiltInTexts) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    struct Case {
        const char* name;
        const char* resource; // nullptr: no file
        const char* savedLanguage;
    };
    const Case cases[] = {
        {"no resource", nullptr, "English"},
        {"malformed resource", "<languages><English>", "English"},
        {"saved language not in the resource", "<languages><English/></languages>", "Klingon"},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before the scene, so it also outlives the scene. With a null
        // resource the folder exists but gets no file.
        ResourceFolder folder;
        if (c.resource) folder.writeLang(c.resource);
        AudioLangScene scene;
        scene.game.store().setString(keys::currentLanguage, c.savedLanguage);
        scene.load();
        scene.game.stepSeconds(1.f);
        EXPECT_EQ(scene.playLabel().text, builtInPlayText) << c.name;
        // An error for each label would fail here, and so would a fallback that logs nothing. The
        // count is taken before the next choice, which is checked for its label only.
        EXPECT_EQ(platform::Log::count(LogLevel::error), 1) << c.name << ": one error for the whole scene";

        // German is in none of the three resources, so this choice finds no table either and must
        // leave the label as it is, not blank it.
        scene.dropdown().setValue(optionOf("German"));
        scene.game.stepSeconds(0.6f);
        EXPECT_EQ(scene.playLabel().text, builtInPlayText) << c.name;
    }
}

TEST(UiTexts, AKeyMissingFromTheLanguageLeavesItsLabelsBuiltInText) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ResourceFolder folder;
    // The table has the sound caption's key but not the play label's, so one load shows both a
    // translated label and one left alone.
    folder.writeLang(R"(<languages><English><s name="settings.sound">SOUND</s></English></languages>)");
    AudioLangScene scene;
    scene.load();
    const std::string builtIn = scene.playLabel().text;
    // With an empty built-in text the later comparison could not tell a kept label from a cleared
    // one.
    ASSERT_FALSE(builtIn.empty());
    scene.game.stepSeconds(0.6f);
    EXPECT_EQ(scene.playLabel().text, builtIn);
    EXPECT_TRUE(scene.game.logged(LogLevel::error, "The specified string does not exist: home.play"));
    EXPECT_EQ(scene.component<Text>("Canvas/Window/Settings Content/Sound Toggle/Caption").text, "SOUND");
}

} // namespace
