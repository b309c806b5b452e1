// The settings window in the real home menu: the language choice switches the menu's labels at
// once and is kept; the sound toggle silences the menu's music.

#include "game/language/languageChoice.hpp"
#include "tests/support/audioLangScene.hpp"
#include "tests/support/langFixture.hpp"

#include <gtest/gtest.h>

using namespace audioLangTest;

namespace {

// Climbs to the root and joins the names on the way back, so a Button under Panel under Canvas
// gives Canvas/Panel/Button. An object without a parent gives just its name.
std::string pathOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? pathOf(parent->gameObject()) + "/" + object.name() : object.name();
}

// Holds one game and the steps the tests share. Call arrive first: it prepares the store and loads
// the menu, and returns false when the build has no such scene, so that the caller can skip.
struct HomeVisit {
    testSupport::TestGame game;

    bool arrive() {
        if (!game.engine().hasScene("HomeMenuScene")) return false;
        writeFirstRunValues(game.store());
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        game.loadScene("HomeMenuScene");
        // Long enough for the labels to have been translated after the scene starts.
        game.stepSeconds(0.7f);
        return true;
    }
    bool openSettings() {
        if (!game.tap("Canvas/Home Panel/Settings Button")) return false;
        // Gives the window time to open before anything in it is tapped.
        game.stepSeconds(1.f);
        return true;
    }
    template <class T>
    T& only() const {
        T* found = platform::Engine::current().findObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::string playCaption() const {
        return game.find("Canvas/Home Panel/Play Button/Label")->getComponent<Text>()->text;
    }
};

TEST(HomeSettings, ALanguageChosenInTheWindowSwitchesTheMenuAndIsKept) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    HomeVisit home;
    if (!home.arrive()) GTEST_SKIP() << "no home menu in this build";
    EXPECT_EQ(home.playCaption(), "PLAY");
    ASSERT_TRUE(home.openSettings());

    auto& handler = home.only<LanguageChoice>();
    // The path is worked out from the component, so the dropdown may move within the window
    // without breaking the test.
    const std::string dropdownPath = pathOf(handler.gameObject());
    ASSERT_TRUE(home.game.tap(dropdownPath));
    Dropdown& dropdown = *handler.dropdownMenu;
    ASSERT_TRUE(dropdown.isExpanded());
    const auto german = std::find(handler.allLanguages.begin(), handler.allLanguages.end(), "German");
    ASSERT_NE(german, handler.allLanguages.end());
    // The position in the language list is used as the option number, so the dropdown must offer
    // the languages in that same order.
    const int option = static_cast<int>(german - handler.allLanguages.begin());
    ASSERT_TRUE(tapDropdownOption(home.game, dropdownPath, dropdown, option));
    home.game.stepSeconds(0.6f);
    EXPECT_EQ(home.playCaption(), "SPIELEN") << "the menu behind the window follows the choice";
    EXPECT_EQ(home.game.store().getString(keys::currentLanguage), "German");

    home.game.loadScene("HomeMenuScene");
    home.game.stepSeconds(0.7f);
    EXPECT_EQ(home.playCaption(), "SPIELEN") << "and so does the next visit";
}

TEST(HomeSettings, TheSoundToggleSilencesTheMenu) {
    HomeVisit home;
    if (!home.arrive()) GTEST_SKIP() << "no home menu in this build";
    const AudioSource& music = *home.only<MusicManager>().soundPlayer;
    // The music has to be playing beforehand, or the silence checked at the end would prove
    // nothing.
    ASSERT_TRUE(music.isPlaying());
    ASSERT_TRUE(home.openSettings());
    ASSERT_TRUE(home.game.tap(pathOf(home.only<SoundToggle>().gameObject())));
    EXPECT_EQ(home.game.store().getInt(keys::soundStatus), 0);
    EXPECT_FALSE(music.isPlaying());
    // The toggle must also close the gate for sound effects, not just stop the music.
    EXPECT_FALSE(home.only<SoundEffectGate>().soundIsAllowed);
}

} // namespace
