// The new-version dialog: shown once the remote settings have delivered a newer published version.

#include "platform/core/application.hpp"
#include "tests/support/servicesScene.hpp"

#include <gtest/gtest.h>

using namespace servicesTest;
using platform::LogLevel;

namespace {

// A loaded scene that behaves as if the given version were installed. The manager fills in the
// application's own version when it starts, so both fields are replaced after load() and before
// anything is published.
struct VersionScene : ServicesScene {
    explicit VersionScene(const char* installed) {
        load();
        remote().currentGameVersion = installed;
        // Kept equal to the installed version, so that nothing looks newer until publish() is
        // called.
        remote().gameVersionFromCloud = installed;
    }
    void publish(const char* version) {
        game.remoteSettings().deliver({{"publishedGameVersion", version}});
        // The delivery updates the manager; the frame after it lets the dialog's check run.
        game.step();
    }
};

TEST(VersionCheck, TheManagerStartsWithTheInstalledVersionAndWaits) {
    ServicesScene home;
    home.load();
    EXPECT_EQ(home.remote().currentGameVersion, platform::Application::version());
    // Until a delivery arrives the published version equals the installed one, so a comparison
    // made too early could not find a newer version.
    EXPECT_EQ(home.remote().gameVersionFromCloud, platform::Application::version());
    EXPECT_FALSE(home.remote().remoteSettingsUpdated);
    EXPECT_TRUE(home.game.logged(LogLevel::info, "Initiating remote settings..."));
    home.game.stepSeconds(2.f);
    EXPECT_FALSE(home.dialogShown()) << "no delivery, no dialog";
}

TEST(VersionCheck, OnlyANewerPublishedVersionShowsTheDialog) {
    struct Case {
        const char* installed;
        const char* published;
        bool shown;
    };
    // "1.9" and "1.10" are tried in both directions, because a comparison as text would get both
    // wrong. The pair "1.4" and "1.4.0" checks that an added zero does not count as an update.
    for (const Case& c : {Case{"1.4", "1.5", true}, Case{"1.4", "1.4", false}, Case{"1.4", "1.3", false},
                          Case{"1.9", "1.10", true}, Case{"1.10", "1.9", false}, Case{"1.4", "1.4.0", false},
                          Case{"1.4.0", "1.4.1", true}}) {
        SCOPED_TRACE(std::string(c.installed) + " installed, " + c.published + " published");
        VersionScene home(c.installed);
        home.publish(c.published);
        // The flag marks that a delivery came, not that it was newer, so it is set even where the
        // dialog stays hidden.
        EXPECT_TRUE(home.remote().remoteSettingsUpdated);
        EXPECT_EQ(home.remote().gameVersionFromCloud, c.published);
        EXPECT_EQ(home.dialogShown(), c.shown);
        // The sound is checked together with the dialog, so it may neither play for a hidden
        // dialog nor be missing from a shown one.
        const auto* sound = home.game.find(dialogPath)->getComponent<platform::AudioSource>();
        EXPECT_EQ(sound->isPlaying(), c.shown) << "its opening sound";
    }
}

TEST(VersionCheck, AVersionThatIsNotADottedNumberLogsAnErrorAndShowsNothing) {
    for (const char* published : {"1.4-beta", "latest", ""}) {
        SCOPED_TRACE(published);
        VersionScene home("1.4");
        home.publish(published);
        EXPECT_FALSE(home.dialogShown());
        EXPECT_TRUE(home.game.logged(LogLevel::error, "is not a dotted version number"));
    }
}

TEST(VersionCheck, NoPublishedKeyMeansTheInstalledVersion) {
    VersionScene home("1.4");
    // A delivery does arrive, with a value that would be newer, but under another key. It must
    // neither be taken for the version nor cause an error for the missing one.
    home.game.remoteSettings().deliver({{"somethingElse", "9.9"}});
    home.game.step();
    EXPECT_EQ(home.remote().gameVersionFromCloud, "1.4");
    EXPECT_FALSE(home.dialogShown());
    EXPECT_FALSE(home.game.logged(LogLevel::error, "version"));
}

TEST(VersionCheck, ALaterDeliveryReplacesThePublishedVersionForTheNextVisit) {
    VersionScene home("1.4");
    // The equal version uses up this visit's check, which is why the newer one below is stored but
    // not announced.
    home.publish("1.4");
    EXPECT_FALSE(home.dialogShown());
    home.publish("1.6");
    EXPECT_EQ(home.remote().gameVersionFromCloud, "1.6");
    EXPECT_TRUE(home.remote().remoteSettingsUpdated);
    EXPECT_FALSE(home.dialogShown()) << "one check per home visit";

    // The manager survives the reload with "1.6" and its updated flag still set, so the new visit
    // needs no further delivery to compare.
    home.game.loadScene(buildServicesScene, "ServicesScene");
    home.game.step(2);
    EXPECT_TRUE(home.dialogShown()) << "the next visit compares at once";
}

TEST(VersionCheck, TheDialogClosesOrOpensTheStorePageFromSettings) {
    std::vector<std::string> opened;
    // Catches the address instead of opening a browser. The function refers to the local list, so
    // it is removed again at the end of the test.
    platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    VersionScene home("1.4");
    home.game.setSetting("store_page_url", "https://example.org/store/hopline");
    home.publish("2.0");
    ASSERT_TRUE(home.dialogShown());
    ASSERT_TRUE(home.game.tap(std::string(dialogPath) + "/Card/Update Button"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store/hopline"});
    // That this tap lands shows that the update button left the dialog open; only the close button
    // hides it.
    ASSERT_TRUE(home.game.tap(std::string(dialogPath) + "/Card/Close Button"));
    EXPECT_FALSE(home.dialogShown());
    platform::Application::setUrlOpener(nullptr);
}

} // namespace
