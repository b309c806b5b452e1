// The settings window's comfort tiles: each turns its saved setting over and back, shows it, is
// read again at the next visit, and acts where it should (a tick as vibration comes on, text a
// quarter bigger with larger text). Vibration follows only its own setting: a player who turns the
// sound off keeps the ticks (they may play by touch alone), one who turns both off feels nothing.

#include "game/audio/comfortToggle.hpp"
#include "game/audio/playerComfort.hpp"
#include "game/audio/soundToggle.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/input/haptics.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testSupport::TestGame;

std::vector<platform::HapticPattern> felt;
void record(platform::HapticPattern pattern) {
    felt.push_back(pattern);
}

struct AtHome {
    TestGame game;
    AtHome() {
        game::writeFirstRunValues(game.store());
        game.store().setInt(game::keys::acceptedPrivacyPolicy, 1);
        game.store().setString(game::keys::tutorialMode, game::savedFalse);
        felt.clear();
        platform::Haptics::setPlayer(&record);
    }
    ~AtHome() { platform::Haptics::setPlayer(nullptr); }

    void openSettings() {
        game.loadScene(game::homeMenuSceneName);
        game.stepSeconds(1.5f);
        ASSERT_TRUE(game.tap("Canvas/Home Panel/Settings Button"));
        game.stepSeconds(1.f);
    }
    std::string tile(const char* name) const {
        return std::string("Window Canvas/Settings Window/Inner_panel/Content/Settings Content/") + name;
    }
    bool shownOn(const char* name) const {
        return game.find(tile(name))->getComponent<platform::Image>()->color == game::ui::palette::secondary;
    }
};

TEST(ComfortSettings, EachTileTurnsItsSettingOverAndBackAndTheNextVisitShowsIt) {
    AtHome home;
    home.openSettings();
    const struct {
        const char* tile;
        std::string_view key;
        int savedWhenTurned; // what the first tap saves (each starts from its first-run state)
    } tiles[] = {{"Vibration Toggle", game::keys::hapticsOff, 1},
                 {"Less Motion Toggle", game::keys::reducedMotion, 1},
                 {"Larger Text Toggle", game::keys::largerText, 1}};
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.tile);
        ASSERT_NE(home.game.find(home.tile(t.tile)), nullptr);
        const bool wasOn = home.shownOn(t.tile);
        ASSERT_TRUE(home.game.tap(home.tile(t.tile)));
        home.game.step();
        EXPECT_EQ(home.game.store().getInt(t.key), t.savedWhenTurned);
        EXPECT_NE(home.shownOn(t.tile), wasOn);
    }
    EXPECT_FALSE(game::PlayerComfort::hapticsOn());
    EXPECT_TRUE(game::PlayerComfort::reducedMotion());
    EXPECT_FLOAT_EQ(platform::Text::sizeScale(), 1.25f) << "larger text from the next layout on";

    home.openSettings(); // a new visit reads them back
    for (const auto& t : tiles)
        EXPECT_NE(home.shownOn(t.tile), t.tile == std::string("Vibration Toggle")) << t.tile;
    EXPECT_FLOAT_EQ(platform::Text::sizeScale(), 1.25f);

    felt.clear();
    for (const auto& t : tiles) {
        ASSERT_TRUE(home.game.tap(home.tile(t.tile)));
        home.game.step();
        EXPECT_EQ(home.game.store().getInt(t.key), 0) << t.tile;
    }
    EXPECT_EQ(felt, std::vector<platform::HapticPattern>{platform::HapticPattern::tick})
        << "vibration coming back on is felt";
    EXPECT_FLOAT_EQ(platform::Text::sizeScale(), 1.f);
}

TEST(ComfortSettings, VibrationFollowsItsOwnSettingWhateverTheSound) {
    AtHome home;
    home.openSettings();
    const struct {
        bool soundOn, vibrationOn, felt;
    } cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << ", vibration " << c.vibrationOn);
        if (game::SoundToggle::soundOn != c.soundOn) {
            ASSERT_TRUE(home.game.tap(home.tile("Sound Toggle")));
            home.game.step();
        }
        ASSERT_EQ(game::SoundToggle::soundOn, c.soundOn);
        if (game::PlayerComfort::hapticsOn() != c.vibrationOn) {
            ASSERT_TRUE(home.game.tap(home.tile("Vibration Toggle")));
            home.game.step();
        }
        felt.clear();
        game::PlayerComfort::feel(platform::HapticPattern::tick);
        EXPECT_EQ(!felt.empty(), c.felt);
    }
}

} // namespace
