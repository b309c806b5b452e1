// The services access point and the scripted remote settings.

#include "platform/services/services.hpp"

#include "platform/services/adverts.hpp"
#include "platform/services/scriptedGamesService.hpp"
#include "platform/services/scriptedRemoteSettings.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Checks the global access point for services, first with nothing installed and then with scripted
// services in place. Without an installed service, callers still get an object that answers:
// sign-in fails at once, adverts are not ready and settings give the caller's default. Installing
// takes a plain pointer, so each test puts null back before its local service goes away.
TEST(Services, OfflineStandInsUntilInstalled) {
    bool answered = false, success = true;
    Services::gamesService().authenticate([&](bool ok) { answered = true, success = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(success);
    EXPECT_FALSE(Services::gamesService().isSignedIn());

    ScriptedGamesService scripted;
    scripted.setSignedIn(true);
    Services::setGamesService(&scripted);
    EXPECT_TRUE(Services::gamesService().isSignedIn());
    Services::setGamesService(nullptr);
    EXPECT_FALSE(Services::gamesService().isSignedIn());
}

TEST(Services, OfflineAdvertsAndRemoteSettingsNeverDeliver) {
    EXPECT_FALSE(Services::adverts().isReady(AdvertPlacements::interstitial));
    EXPECT_FALSE(Services::adverts().isReady(AdvertPlacements::rewarded));
    // The default handed in comes back, so a caller needs no separate check for settings that
    // never arrived.
    EXPECT_EQ(Services::remoteSettings().getString("publishedGameVersion", "1.4"), "1.4");
}

TEST(ScriptedRemoteSettings, EachDeliveryReplacesTheValuesAndRaisesTheEvent) {
    ScriptedRemoteSettings remote;
    Services::setRemoteSettings(&remote);
    std::vector<std::string> seen;
    int owner = 0;
    // The address of `owner` identifies this subscription; its value is not used.
    Services::remoteSettings().valuesUpdated().add(&owner, [&] {
        // Read inside the handler, so the new values must be in place before the event is raised.
        seen.push_back(Services::remoteSettings().getString("publishedGameVersion", "none"));
    });
    EXPECT_EQ(remote.getString("publishedGameVersion", "none"), "none");

    remote.deliver({{"publishedGameVersion", "1.5"}});
    remote.deliver({{"other", "x"}});
    // The second delivery lacks the key, so the default returns: values are replaced as a set and
    // not merged.
    EXPECT_EQ(seen, (std::vector<std::string>{"1.5", "none"}));
    EXPECT_EQ(remote.deliveries(), 2);
    Services::setRemoteSettings(nullptr);
}

} // namespace
