/*
 * Plays the local advert service inside a test game and checks what its listener hears and what
 * its card shows. A test starts the service, steps past the loading delay, calls show, then either
 * taps the close button or lets the countdown run out. The card appears within show itself, while
 * listener calls wait for a later frame. Loading and showing follow real time, so most timings
 * hold with the time scale at 0. The service is registered globally in Services, and the fixture
 * takes it out again at the end.
 */
#include "platform/services/localAdverts.hpp"

#include "platform/services/services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testSupport::TestGame;

namespace {

constexpr std::string_view video = AdvertPlacements::interstitial;
constexpr std::string_view rewarded = AdvertPlacements::rewarded;

// These objects exist only while a card is up, so a null result from find is how the tests check
// that none is left.
const char* const closePath = "LocalAdverts/Canvas/Advert/Card/Close";
const char* const countdownPath = "LocalAdverts/Canvas/Advert/Card/Countdown";

// The switch has no default, which lets a compiler warn when a new result is added; the return
// after it covers a value outside the enum.
const char* resultName(AdvertResult result) {
    switch (result) {
    case AdvertResult::failed:
        return "failed";
    case AdvertResult::skipped:
        return "skipped";
    case AdvertResult::finished:
        return "finished";
    }
    return "?";
}

// Turns each callback into one line, such as "finished video skipped", so that order, placement
// and result can be compared in a single step. Placements are copied into strings because a
// string_view need not stay valid after the callback.
class RecordingListener : public AdvertsListener {
  public:
    std::vector<std::string> heard;
    void onAdvertReady(std::string_view placement) override {
        heard.push_back("ready " + std::string(placement));
    }
    void onAdvertStarted(std::string_view placement) override {
        heard.push_back("started " + std::string(placement));
    }
    void onAdvertError(std::string_view) override { heard.push_back("error"); }
    void onAdvertFinished(std::string_view placement, AdvertResult result) override {
        heard.push_back("finished " + std::string(placement) + " " + resultName(result));
    }
};

class LocalAdvertsTest : public ::testing::Test {
  public:
    LocalAdvertsTest() : game(testSupport::TestGameConfig{.registerGameScenes = false}) {
        game.loadScene([](Scene&) {});
    }
    // The body of the destructor runs before the members are destroyed, so Services has let go of
    // the pointer by the time the service dies.
    ~LocalAdvertsTest() override { Services::setAdverts(nullptr); }

    // Builds the service from the settings as they are now and starts it.
    void start() {
        // Settings are handed over at construction, so a test must change them before calling
        // start(). The new service is built before the assignment destroys an old one; tests that
        // start several in a loop therefore reset adverts first, so that two never exist at once.
        adverts = std::make_unique<LocalAdverts>(Settings::active());
        Services::setAdverts(adverts.get());
        adverts->initialise("test-game", true, &listener);
    }
    // Two seconds is longer than the load of about one and a half. The "ready" lines are then
    // dropped, so a test's expectations begin with its own show.
    void startReady() {
        start();
        game.stepSeconds(2.f);
        listener.heard.clear();
    }
    // Gives an empty string both when no card is up and when the countdown is hidden.
    std::string countdownText() {
        GameObject* countdown = game.find(countdownPath);
        return countdown && countdown->activeInHierarchy() ? countdown->getComponent<Text>()->text : "";
    }

    // Declared in this order so that the service is destroyed first, while the game it draws in
    // and the listener it calls still exist.
    TestGame game;
    RecordingListener listener;
    std::unique_ptr<LocalAdverts> adverts;
};

} // namespace

TEST_F(LocalAdvertsTest, PlacementsLoadAboutOneAndAHalfRealSecondsAfterStart) {
    Time::setTimeScale(0.f); // real time counts, not game time
    start();
    game.stepSeconds(1.3f);
    EXPECT_FALSE(adverts->isReady(video));
    EXPECT_FALSE(adverts->isReady(rewarded));
    EXPECT_TRUE(listener.heard.empty());

    // Nothing after 1.3 seconds, both ready after 1.6: the two steps enclose the load time without
    // fixing it to a single frame.
    game.stepSeconds(0.3f);
    EXPECT_TRUE(adverts->isReady(video));
    EXPECT_TRUE(adverts->isReady(rewarded));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

TEST_F(LocalAdvertsTest, PlacementsListedAsNeverReadyNeverLoad) {
    // A comma-separated list; the space after the comma and a name that matches no placement must
    // do no harm to the rest.
    game.setSetting("adverts_never_ready", "rewardedVideo, somethingElse");
    start();
    game.stepSeconds(5.f);
    EXPECT_TRUE(adverts->isReady(video));
    EXPECT_FALSE(adverts->isReady(rewarded));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready video"}));
}

TEST_F(LocalAdvertsTest, ShowingWhatCannotBeShownFailsOnALaterFrame) {
    struct Case {
        const char* name;
        std::string_view placement;
        bool waitForLoad;
    };
    const Case cases[] = {
        {"not loaded yet", video, false},
        {"unknown placement", "banner", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adverts.reset();
        listener.heard.clear();
        start();
        // The other case shows at once, before loading can have finished.
        if (c.waitForLoad) game.stepSeconds(2.f);
        listener.heard.clear();

        // The listener must not be called from inside show(), so that a caller is not re-entered.
        // The next frame brings the error first and then the failed finish.
        adverts->show(c.placement);
        EXPECT_TRUE(listener.heard.empty()) << "told inside show()";
        game.step();
        EXPECT_EQ(listener.heard,
                  (std::vector<std::string>{"error", "finished " + std::string(c.placement) + " failed"}));
        EXPECT_EQ(game.find(closePath), nullptr);
    }
}

TEST_F(LocalAdvertsTest, ASecondShowWhileOneIsUpFailsAndLeavesTheFirstRunning) {
    startReady();
    adverts->show(video);
    game.step();
    // The refusal concerns only the new request: it gets its own error and failed finish, while
    // the video gets no finish line and remains the one showing.
    adverts->show(rewarded);
    game.step();
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"started video", "error", "finished rewardedVideo failed"}));
    EXPECT_EQ(adverts->showing(), std::string(video));
}

// The game freezes its time scale while an advert plays: everything here runs at time scale 0.
TEST_F(LocalAdvertsTest, ResultDependsOnPlacementAndHowTheCardIsLeft) {
    struct Case {
        const char* name;
        std::string_view placement;
        // A case uses either this or runsFor. A negative value picks the branch that leaves the
        // card alone, and runsFor is ignored otherwise.
        float tapCloseAfter; // < 0: never tapped
        float runsFor;       // real seconds an untouched card stays up
        const char* firstCountdown;
        const char* result;
    };
    const Case cases[] = {
        {"interstitial skipped once allowed", video, 3.2f, 0.f, "Skip in 3", "skipped"},
        {"interstitial left to run out", video, -1.f, 8.f, "Skip in 3", "finished"},
        {"rewarded watched to the end", rewarded, -1.f, 5.f, "Reward in 5", "finished"},
        {"rewarded closed early", rewarded, 2.f, 0.f, "Reward in 5", "skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adverts.reset();
        // The previous round left the time scale at 0, so it is put back for loading and frozen
        // again before the show.
        Time::setTimeScale(1.f);
        startReady();
        Time::setTimeScale(0.f);

        adverts->show(c.placement);
        // The card is up as soon as show returns, but "started" is heard only after the step
        // below.
        ASSERT_NE(game.find(closePath), nullptr);
        EXPECT_EQ(countdownText(), c.firstCountdown);
        game.step();
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"started " + std::string(c.placement)}));
        if (c.tapCloseAfter >= 0.f) {
            // For the video, 3.2 seconds is just past the three in which it can't be skipped. A
            // rewarded advert may be closed at any time, and leaving it after 2 of its 5 seconds
            // counts as skipped, so no reward is due.
            game.stepSeconds(c.tapCloseAfter);
            EXPECT_TRUE(game.tap(closePath));
            game.step();
        } else {
            // For the 8-second video this steps 7.8 seconds and then 0.3 more, so the end must
            // fall between the two checks.
            game.stepSeconds(c.runsFor - 0.2f);
            EXPECT_EQ(listener.heard.size(), 1u) << "ended early";
            game.stepSeconds(0.3f);
        }
        ASSERT_EQ(listener.heard.size(), 2u);
        EXPECT_EQ(listener.heard.back(), "finished " + std::string(c.placement) + " " + c.result);
        EXPECT_FALSE(adverts->showing());
        // The card's objects are only required to be gone one frame after the result is told.
        game.step();
        EXPECT_EQ(game.find(closePath), nullptr) << "card left up";
    }
}

TEST_F(LocalAdvertsTest, InterstitialCannotBeSkippedInItsFirstSeconds) {
    startReady();
    adverts->show(video);
    game.stepSeconds(1.f);
    EXPECT_EQ(countdownText(), "Skip in 2");
    EXPECT_FALSE(game.find(closePath)->getComponent<Button>()->isInteractable());
    // The tap itself succeeds, but the locked button does not act on it, so the show goes on and
    // nothing new is heard.
    EXPECT_TRUE(game.tap(closePath));
    game.step();
    EXPECT_EQ(adverts->showing(), std::string(video));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started video"}));
}

TEST_F(LocalAdvertsTest, PlacementLoadsAgainShortlyAfterAShow) {
    startReady();
    adverts->show(rewarded);
    // A placement is used up as soon as it is shown, not when its card closes.
    EXPECT_FALSE(adverts->isReady(rewarded));
    // The first wait ends the five-second advert and finds the placement still loading; the second
    // is long enough for it to be ready again.
    game.stepSeconds(5.1f);
    ASSERT_FALSE(adverts->showing());
    EXPECT_FALSE(adverts->isReady(rewarded));
    game.stepSeconds(2.1f);
    EXPECT_TRUE(adverts->isReady(rewarded));
    EXPECT_EQ(listener.heard.back(), "ready rewardedVideo");
}

TEST_F(LocalAdvertsTest, CardTakesEveryTouchWhileUp) {
    int gameClicks = 0;
    game.loadScene([&](Scene& scene) {
        GameObject& canvas = scene.createGameObject("GameCanvas");
        // The game's canvas sorts at 100 and its button spans 1080 by 1920, so the card must sit
        // above that and block touches itself to keep them from reaching the button.
        canvas.addComponent<Canvas>().sortOrder = 100;
        GameObject& play = scene.createGameObject("Play", &canvas.transform());
        play.transform().sizeDelta = {1080.f, 1920.f};
        play.addComponent<Image>();
        play.addComponent<Button>().onClick.add(&play, [&] { ++gameClicks; });
    });
    startReady();
    adverts->show(video);
    game.step();
    game.tapAt(game.screenSize() * 0.5f);
    // A tap away from the middle as well, because the whole screen has to be blocked and not just
    // the card.
    game.tapAt(game.screenSize() * 0.1f);
    EXPECT_EQ(gameClicks, 0);

    game.stepSeconds(8.f);
    ASSERT_FALSE(adverts->showing());
    // Once the show is over the same tap reaches the game, which proves that the button worked all
    // along.
    game.tapAt(game.screenSize() * 0.5f);
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(LocalAdvertsTest, DestroyedMidShowLeavesNothingBehind) {
    startReady();
    adverts->show(rewarded);
    // No frame has passed since show, so even "started" is still waiting and must be dropped with
    // the service. Six seconds then outlast the five the advert would have run.
    adverts.reset();
    game.stepSeconds(6.f);
    EXPECT_EQ(game.find("LocalAdverts"), nullptr);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(LocalAdvertsTest, TheCardSpeaksInTheWordsTheGameGivesIt) {
    startReady();
    platform::LocalAdverts::CardTexts words;
    words.rewardedBadge = "ANUNCIO CON PREMIO";
    words.close = "Cerrar";
    // The {} is replaced by the seconds left, giving "Premio en 5" at the start of a rewarded
    // advert.
    words.rewardIn = "Premio en {}";
    // Serves as the title because this test sets no house adverts.
    words.plainTitle = "Gracias por jugar";
    adverts->setCardTexts(words);
    adverts->show(rewarded);
    game.step();
    const auto textOf = [&](const char* path) {
        const GameObject* o = game.find(std::string("LocalAdverts/Canvas/Advert/Card/") + path);
        return o ? o->getComponent<Text>()->text : std::string("<none>");
    };
    EXPECT_EQ(textOf("Badge"), "ANUNCIO CON PREMIO");
    EXPECT_EQ(textOf("Title"), "Gracias por jugar");
    EXPECT_EQ(textOf("Countdown"), "Premio en 5");
    EXPECT_EQ(textOf("Close/Label"), "Cerrar");
}

TEST_F(LocalAdvertsTest, CardShowsTheGamesOwnPromotionsInTurn) {
    startReady();
    adverts->setHouseAdverts({{"New worlds", "Hop through the desert"}, {"New skins", "Dress the ball"}});
    std::vector<std::string> titles;
    for (int show = 0; show < 3; ++show) {
        // Two promotions over three shows: the third wraps round to the first.
        adverts->show(rewarded);
        GameObject* title = game.find("LocalAdverts/Canvas/Advert/Card/Title");
        ASSERT_NE(title, nullptr);
        titles.push_back(title->getComponent<Text>()->text);
        // Without the wait for reloading, the next show would fail and put up no card.
        game.stepSeconds(5.1f + 2.1f); // to the end, then loaded again
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"New worlds", "New skins", "New worlds"}));
}

TEST_F(LocalAdvertsTest, HeldCountdownsKeepTheCardUpUntilLetGoWhilePlacementsStillLoad) {
    Time::holdCountdowns(true);
    start();
    game.stepSeconds(2.f);
    EXPECT_TRUE(adverts->isReady(rewarded)) << "loading is no countdown and runs on";
    listener.heard.clear();

    adverts->show(rewarded);
    // Four times the advert's length passes and the countdown still reads 5, because held time
    // does not count towards it.
    game.stepSeconds(20.f);
    EXPECT_EQ(countdownText(), "Reward in 5");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"started " + std::string(rewarded)}));

    Time::holdCountdowns(false);
    // After release the full five seconds are still to run: 4.8 leave the card up and 0.3 more end
    // it.
    game.stepSeconds(4.8f);
    EXPECT_EQ(adverts->showing(), std::string(rewarded)) << "let go, it runs its whole length";
    game.stepSeconds(0.3f);
    EXPECT_EQ(listener.heard.back(), "finished " + std::string(rewarded) + " finished");
}
