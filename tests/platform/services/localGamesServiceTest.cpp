/*
 * Checks a games service that keeps achievements and best scores in the game's own key-value store
 * and draws its own screens. Completions do not arrive inside the call: sign-in answers after a
 * short pause in real time, a report on the next step, so the tests call, step, then look. Reports
 * are accepted only after sign-in. Since the saved state belongs to the game and not to the
 * service, creating a second service on the same game plays the part of a restart.
 */
#include "platform/services/localGamesService.hpp"

#include "platform/services/services.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using namespace platform;
using testSupport::TestGame;

namespace {

// Identifiers from the built-in settings.
const std::string novice = "ach_rank_novice";
const std::string board = "board_world_scores";

class LocalGamesServiceTest : public ::testing::Test {
  public:
    LocalGamesServiceTest() : game(testSupport::TestGameConfig{.registerGameScenes = false}) {
        game.loadScene([](Scene&) {});
    }
    // Services drops its pointer before the member that owns the service is destroyed.
    ~LocalGamesServiceTest() override { Services::setGamesService(nullptr); }

    // Replaces any earlier service with one that is signed out; what was saved stays in the game's
    // store.
    void create() {
        service = std::make_unique<LocalGamesService>(Settings::active());
        Services::setGamesService(service.get());
    }
    void signIn() {
        create();
        // An empty completion is allowed when the caller doesn't want the answer. The second
        // stepped next outlasts the pause, which the first test places between 0.6 and 0.9
        // seconds.
        service->authenticate({});
        game.stepSeconds(1.f);
        ASSERT_TRUE(service->isSignedIn());
    }
    // Calls `report` with a completion and returns its answer once it has come.
    std::optional<bool> answerOf(const std::function<void(GamesService::Completion)>& report) {
        // Starts empty so that "no answer came" can be told from an answer of false; an empty
        // result matches neither expected value.
        std::optional<bool> answer;
        report([&](bool success) { answer = success; });
        EXPECT_FALSE(answer) << "answered inside the call";
        game.step();
        return answer;
    }
    std::string textAt(const std::string& path) {
        GameObject* object = game.find(path);
        return object ? object->getComponent<Text>()->text : "<none>";
    }

    TestGame game;
    std::unique_ptr<LocalGamesService> service;
};

} // namespace

TEST_F(LocalGamesServiceTest, SignInAnswersAfterAShortRealTimePause) {
    struct Case {
        const char* failSetting;
        bool success;
    };
    for (const Case c : {Case{"false", true}, Case{"true", false}}) {
        SCOPED_TRACE(c.failSetting);
        // Set before create(), because the service receives its settings when it is constructed.
        game.setSetting("games_service_fail_signin", c.failSetting);
        create();
        // With game time frozen, only real time can bring the answer.
        Time::setTimeScale(0.f);
        std::vector<bool> answers;
        service->authenticate([&](bool success) { answers.push_back(success); });
        game.stepSeconds(0.6f);
        EXPECT_TRUE(answers.empty()) << "answered too soon";
        game.stepSeconds(0.3f);
        EXPECT_EQ(answers, std::vector<bool>{c.success});
        EXPECT_EQ(service->isSignedIn(), c.success);
    }
}

TEST_F(LocalGamesServiceTest, ReportsFailWhileSignedOutAndSaveNothing) {
    create();
    EXPECT_EQ(answerOf([&](auto done) { service->reportProgress(novice, 100.0, done); }), false);
    EXPECT_EQ(answerOf([&](auto done) { service->reportScore(50, board, done); }), false);
    // Checks the store directly: a refused report must not leave a key behind that a later service
    // would read.
    EXPECT_FALSE(game.store().hasKey("gs.achievement." + novice));
    EXPECT_FALSE(game.store().hasKey("gs.best." + board));
}

TEST_F(LocalGamesServiceTest, AchievementProgressIsSavedAndNeverGoesBack) {
    signIn();
    struct Step {
        double reported;
        double kept;
    };
    // A lower report is answered with success but changes nothing: 25 after 40 keeps 40. Values
    // above 100 are cut, so 150 is kept as 100.
    const Step steps[] = {{40.0, 40.0},   {25.0, 40.0},   {62.5, 62.5},
                          {100.0, 100.0}, {150.0, 100.0}, {0.0, 100.0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.reported);
        EXPECT_EQ(answerOf([&](auto done) { service->reportProgress(novice, s.reported, done); }), true);
        EXPECT_DOUBLE_EQ(service->achievementPercent(novice), s.kept);
    }
    // Percentages are stored as whole hundredths, so 100.0 becomes 10000.
    EXPECT_EQ(game.store().getInt("gs.achievement." + novice), 10000);

    // A later process (a new service on the same saved state) sees the same profile.
    create();
    // The new service has not signed in; reading saved progress does not need it.
    EXPECT_DOUBLE_EQ(service->achievementPercent(novice), 100.0);
}

TEST_F(LocalGamesServiceTest, BestScoreKeepsTheMaximumAtFullWidth) {
    signIn();
    // Larger than 2^32, which is 4,294,967,296, so passing it through a 32-bit integer at any
    // point would change it.
    const std::int64_t beyond32Bits = 5'000'000'123;
    for (std::int64_t score : {120LL, 80LL, 300LL, 299LL})
        EXPECT_EQ(answerOf([&](auto done) { service->reportScore(score, board, done); }), true);
    EXPECT_EQ(service->bestScore(board), 300);
    service->reportScore(beyond32Bits, board, {});
    game.step();
    // The score is stored as text, which keeps every digit.
    EXPECT_EQ(game.store().getString("gs.best." + board), "5000000123");

    create();
    EXPECT_EQ(service->bestScore(board), beyond32Bits);
    // A board without a score gives no value at all, which is different from a best of 0.
    EXPECT_EQ(service->bestScore("another_board"), std::nullopt);
}

TEST_F(LocalGamesServiceTest, ProgressThatIsNotANumberIsRefused) {
    signIn();
    // Comparisons with NaN are false, so a plain maximum or range check could let it through; the
    // report has to fail instead. An empty identifier is refused too.
    EXPECT_EQ(answerOf([&](auto done) { service->reportProgress(novice, std::nan(""), done); }), false);
    EXPECT_EQ(answerOf([&](auto done) { service->reportProgress("", 50.0, done); }), false);
    EXPECT_DOUBLE_EQ(service->achievementPercent(novice), 0.0);
}

TEST_F(LocalGamesServiceTest, AchievementsScreenListsProgressAndClosesWithItsButton) {
    signIn();
    service->setAchievementTitles({{novice, "Novice"}});
    service->reportProgress(novice, 100.0, {});
    // This one gets no title, so its row falls back to the identifier. Its 45.5 percent is shown
    // as 45%, rounded down, and without a tick.
    service->reportProgress("ach_rank_learner", 45.5, {});
    game.step();

    service->showAchievementsUI();
    const std::string rows = "LocalGamesService/Canvas/Achievements/Card/Rows/";
    EXPECT_EQ(textAt(rows + novice + "/Name"), "Novice");
    EXPECT_NE(game.find(rows + novice + "/Tick"), nullptr);
    EXPECT_EQ(textAt(rows + "ach_rank_learner/Name"), "ach_rank_learner");
    EXPECT_EQ(textAt(rows + "ach_rank_learner/Progress"), "45%");
    EXPECT_EQ(game.find(rows + "ach_rank_learner/Tick"), nullptr);
    // Of the two reported only the one at 100 percent counts as unlocked, while the total also
    // includes those never reported.
    EXPECT_EQ(textAt("LocalGamesService/Canvas/Achievements/Card/Subtitle"), "1 of 17 unlocked");

    ASSERT_TRUE(game.tap("LocalGamesService/Canvas/Achievements/Card/Close"));
    game.step();
    EXPECT_EQ(game.find("LocalGamesService/Canvas/Achievements"), nullptr);
}

TEST_F(LocalGamesServiceTest, LeaderboardScreenShowsTheLocalBest) {
    signIn();
    service->showLeaderboardUI();
    const std::string row = "LocalGamesService/Canvas/Leaderboard/Card/Rows/" + board;
    EXPECT_EQ(textAt(row + "/Best"), "No score yet");

    service->reportScore(1234567, board, {});
    game.step();
    // If the old screen stayed, the lookup by path could still find its "No score yet".
    service->showLeaderboardUI(); // opened again: replaces the first one
    game.step();
    EXPECT_EQ(textAt(row + "/Best"), "1,234,567");
    ASSERT_TRUE(game.tap("LocalGamesService/Canvas/Leaderboard/Card/Close"));
    game.step();
    EXPECT_EQ(game.find("LocalGamesService/Canvas/Leaderboard"), nullptr);
}

TEST_F(LocalGamesServiceTest, DestroyedWhileASignInWaitsNeverAnswers) {
    create();
    bool answered = false;
    service->authenticate([&](bool) { answered = true; });
    // An open screen and a waiting sign-in are both pending when the service goes, and both must
    // go with it.
    service->showAchievementsUI();
    service.reset();
    game.stepSeconds(2.f);
    EXPECT_FALSE(answered);
    EXPECT_EQ(game.find("LocalGamesService"), nullptr);
}
