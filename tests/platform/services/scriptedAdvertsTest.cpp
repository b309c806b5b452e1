// Scripted adverts: nothing reaches the listener unless the script says so.

#include "platform/services/scriptedAdverts.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Plays a scripted advert provider by hand and checks exactly what its listener hears. The
// listener turns each callback into a line of text, so one list comparison covers the kind, the
// order and the number of notifications. The tests take the provider from initialise() through
// announceReady(), show(), startShow() and completeShow(), and also remove the listener part of
// the way.
struct RecordingListener : AdvertsListener {
    std::vector<std::string> heard;
    void onAdvertReady(std::string_view p) override { heard.push_back("ready " + std::string(p)); }
    void onAdvertStarted(std::string_view p) override { heard.push_back("started " + std::string(p)); }
    void onAdvertError(std::string_view m) override { heard.push_back("error " + std::string(m)); }
    void onAdvertFinished(std::string_view p, AdvertResult r) override {
        heard.push_back("finished " + std::string(p) + " " + std::to_string(static_cast<int>(r)));
    }
};

TEST(ScriptedAdverts, ShowsEndOnlyWhenTheScriptCompletesThem) {
    ScriptedAdverts adverts;
    RecordingListener listener;
    adverts.initialise("game-1", true, &listener);
    ASSERT_TRUE(adverts.initialisation());
    EXPECT_EQ(adverts.initialisation()->gameId, "game-1");
    EXPECT_TRUE(adverts.initialisation()->testMode);

    adverts.announceReady(AdvertPlacements::rewarded);
    EXPECT_TRUE(adverts.isReady("rewardedVideo"));
    EXPECT_FALSE(adverts.isReady("video"));

    adverts.show("rewardedVideo");
    // Still just the ready line: show() chooses the advert, while the started line waits for
    // startShow().
    EXPECT_EQ(listener.heard, std::vector<std::string>{"ready rewardedVideo"}) << "show() notified by itself";
    EXPECT_EQ(adverts.showing(), "rewardedVideo");
    adverts.startShow();
    EXPECT_TRUE(adverts.completeShow(AdvertResult::finished));
    EXPECT_FALSE(adverts.completeShow(AdvertResult::finished)) << "an advert ends once";

    adverts.show("video"); // not ready: recorded, but nothing is shown
    EXPECT_FALSE(adverts.showing());
    // The list holds every request to show, including the refused one, so it can be longer than
    // the number of adverts that ran.
    EXPECT_EQ(adverts.shows(), (std::vector<std::string>{"rewardedVideo", "video"}));
    // The trailing 2 is the number behind AdvertResult::finished, so reordering that enum changes
    // this text.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready rewardedVideo", "started rewardedVideo",
                                                        "finished rewardedVideo 2"}));
}

TEST(ScriptedAdverts, ARemovedListenerHearsNothing) {
    ScriptedAdverts adverts;
    RecordingListener first, second;
    adverts.initialise("g", false, &first);
    // Removal compares the listener given with the one registered, so a late removal by an old
    // owner cannot silence its successor.
    adverts.removeListener(&second); // not the registered one: no effect
    adverts.raiseError("one");
    adverts.removeListener(&first);
    adverts.raiseError("two");
    // With no listener left this has nobody to tell and must simply do nothing.
    adverts.notifyFinished("video", AdvertResult::failed);
    EXPECT_EQ(first.heard, std::vector<std::string>{"error one"});
}

} // namespace
