/*
 * Signs the player in to the games service, reports scores and achievements once that has worked,
 * and gives services that draw their own screens their wording. The kept object reads the
 * service's state in awake; start then either signs in or marks that no attempt is under way, and
 * the answer returns through doActionAfterLoginAttempted. isConnected gates the score report and
 * both screens, while signInAttempted tells the waiting home menu that an answer has come.
 * Identifiers come from the settings, and an empty one leaves its title or achievement out.
 */
#include "game/services/gamesServiceManager.hpp"

#include "game/language/savedLanguageText.hpp"
#include "game/saves/savedState.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "game/services/serviceTexts.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/textUtil.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/onlineGamesService.hpp"
#include "platform/services/services.hpp"

#include <cstdint>
#include <set>

namespace game {

void GamesServiceManager::awake() {
    // A later copy stops here, so it neither reads the sign-in state nor hands its own titles to
    // the service.
    if (!claimSingleton(*this)) return;
    // When the service is signed in already, start sees this and sends no request of its own.
    isConnected = Services::gamesService().isSignedIn();
    giveTheServiceItsTitles();
}

namespace {

// The online service's screens in the saved language (each home visit, so a new choice shows).
void giveTheOnlineServiceItsTexts(OnlineGamesService& online) {
    OnlineGamesTexts texts;
    const std::pair<const char*, std::string*> fields[] = {{"online.leaderboard", &texts.leaderboard},
                                                           {"online.achievements", &texts.achievements},
                                                           {"online.allTime", &texts.allTime},
                                                           {"online.week", &texts.week},
                                                           {"online.today", &texts.today},
                                                           {"online.watch", &texts.watch},
                                                           {"online.close", &texts.close},
                                                           {"online.loading", &texts.loading},
                                                           {"online.noScores", &texts.noScores},
                                                           {"online.yourRank", &texts.yourRank},
                                                           {"online.updated", &texts.updated},
                                                           {"online.offline", &texts.offline},
                                                           {"online.unlocked", &texts.unlocked},
                                                           {"online.waiting", &texts.waiting},
                                                           {"online.minutes", &texts.minutes},
                                                           {"online.hours", &texts.hours},
                                                           {"online.days", &texts.days}};
    // Each field's default text is passed along with its key before the result overwrites it. The
    // pointers lead into `texts`, so the loop has to finish before the move below.
    for (const auto& [key, field] : fields)
        *field = savedLanguageText(key, *field);
    online.setTexts(std::move(texts));
}

} // namespace

// The concrete type of the service decides what is sent. An online service gets its texts and
// achievement titles, and the method ends there; otherwise the local services get their texts, and
// a local games service also gets its titles and the unlisted set. It runs in awake and again
// before a screen opens, so the wording follows the language saved by then.
void GamesServiceManager::giveTheServiceItsTitles() const {
    // A title in the saved language, its rank or count filled in.
    const auto titleText = [](const ScreenTitle& title) {
        std::string name = savedLanguageText(title.key, title.english);
        // With the name "Reach {}" and a fill text of "Gold" the title becomes "Reach Gold";
        // without a fill key the name is used as it stands.
        if (!title.fillKey.empty())
            name = fillIn(name, {savedLanguageText(title.fillKey, title.fillEnglish)});
        return name;
    };
    if (auto* online = dynamic_cast<OnlineGamesService*>(&Services::gamesService())) {
        giveTheOnlineServiceItsTexts(*online);
        OnlineGamesService::Titles achievements;
        for (const auto& [settingKey, title] : screenTitles) {
            const std::string id = Settings::active().get(settingKey);
            // Leaderboard settings are passed over here, and so is a setting without an
            // identifier, whose title would otherwise be stored under an empty key.
            if (!id.empty() && std::string_view(settingKey).starts_with("achievement_"))
                achievements[id] = titleText(title);
        }
        online->setAchievementTitles(std::move(achievements));
        return;
    }
    auto* local = dynamic_cast<LocalGamesService*>(&Services::gamesService());
    giveLocalServicesTheirTexts();
    // With no titles in the scene data none of the setters below is called, so the unlisted set is
    // not sent either.
    if (!local || screenTitles.empty()) return;
    LocalGamesService::Titles achievements;
    LocalGamesService::Titles leaderboards;
    for (const auto& [settingKey, title] : screenTitles) {
        const std::string id = Settings::active().get(settingKey);
        // Only a setting name that starts with "leaderboard_" goes to the leaderboard map;
        // whatever else has an identifier is filed as an achievement.
        if (id.empty()) continue;
        (std::string_view(settingKey).starts_with("leaderboard_") ? leaderboards : achievements)[id] =
            titleText(title);
    }
    // The scene lists setting names but the service works with identifiers, so each name is looked
    // up first and the empty results are dropped.
    std::set<std::string, std::less<>> unlisted;
    for (const std::string& settingKey : unlistedAchievements)
        if (std::string id = Settings::active().get(settingKey); !id.empty()) unlisted.insert(std::move(id));
    local->setUnlistedAchievements(std::move(unlisted));
    local->setAchievementTitles(std::move(achievements));
    local->setLeaderboardTitles(std::move(leaderboards));
}

void GamesServiceManager::start() {
    if (!isKeptSingleton(*this)) return;
    playerHasLoggedInOnce = savedState().playerHasLoggedInOnce();
    // Being connected already also leads to the else branch, which raises signInAttempted so that
    // the menu's wait can end.
    if (playerHasLoggedInOnce == 1 && !isConnected)
        signInToGamesService();
    else
        // Before the first successful sign-in the player signs in only on request.
        signInAttempted = true;
}

void GamesServiceManager::signInToGamesService() {
    // Lowered before the request goes out: if the service answers inside the call, the answer's
    // true must not be overwritten, or the menu would wait without end.
    signInAttempted = false;
    Log::info("Trying to connect to Social network...");
    // The answer may come after this manager is gone (the engine shutting down): a Ref, not this.
    Ref<GamesServiceManager> self(*this);
    Services::gamesService().authenticate([self](bool success) {
        if (GamesServiceManager* manager = self.get()) manager->doActionAfterLoginAttempted(success);
    });
}

// Both outcomes end by raising signInAttempted, after isConnected has been settled, so whoever
// waits on the first can then trust the second. A failure leaves the saved flag alone, so a player
// who has signed in before is still signed in automatically at the next start.
void GamesServiceManager::doActionAfterLoginAttempted(bool loggedInSuccessfully) {
    if (loggedInSuccessfully) {
        playerHasLoggedInOnce = 1;
        isConnected = true;
        savedState().setPlayerHasLoggedInOnce();
        reportProgressSoFar();
    } else {
        Log::info("Could not connect to Social Network.");
    }
    signInAttempted = true;
}

// Does nothing while signed out, so callers may post after a sign-in attempt without looking at
// its result. The service's answer is only logged; a failed report is not repeated here.
void GamesServiceManager::postHighscoreToLeaderboard(int highScore) {
    if (!isConnected) return;
    Services::gamesService().reportScore(static_cast<std::int64_t>(highScore),
                                         GamesServiceIds::leaderboardWorldScoresRanking(), [](bool success) {
                                             Log::info(std::string("Reported score to leaderboard: ") +
                                                       (success ? "True" : "False"));
                                         });
}

// Works from the saved totals and not from a record of what was sent, so each successful sign-in
// reports the same achievements again. With 100 game overs the first and the 100 achievements go
// out and the 500 one does not.
void GamesServiceManager::reportProgressSoFar() {
    const SavedState saved = savedState();
    GamesService& service = Services::gamesService();
    const auto report = [&](const std::string& id) {
        if (!id.empty()) service.reportProgress(id, 100.0, [](bool) {});
    };
    const int best = saved.highScore();
    // The position in rankThresholds is the rank index. With thresholds of 0, 50 and 200 and a
    // best of 120, ranks 0 and 1 pass, but rank 0 has no achievement, so only rank 1 is reported.
    // A best of 0 reports nothing, even against a threshold of 0.
    for (size_t rank = 0; rank < rankThresholds.size(); ++rank)
        if (rankThresholds[rank] <= static_cast<float>(best) && best > 0)
            if (const auto id = GamesServiceIds::rankAchievement(static_cast<int>(rank))) report(*id);
    const int gameOvers = saved.numberOfGameOver();
    if (gameOvers >= 1) report(GamesServiceIds::achievementFirstTimer());
    if (gameOvers >= 100) report(GamesServiceIds::achievementCatchingOn());
    if (gameOvers >= 500) report(GamesServiceIds::achievementDieHard());
    if (saved.iCoins() >= 100) report(GamesServiceIds::achievementICoinMiner());
}

void GamesServiceManager::viewLeaderboard() {
    if (!isConnected) return;
    // The board shows the best the home menu shows, even one made before this sign-in.
    if (const int best = savedState().highScore(); best > 0) postHighscoreToLeaderboard(best);
    giveTheServiceItsTitles(); // in the language chosen since
    // The score posted above is not waited for, so the screen can open before the service has
    // answered that report.
    Services::gamesService().showLeaderboardUI();
}

void GamesServiceManager::viewAchievementsBoard() {
    if (!isConnected) return;
    giveTheServiceItsTitles();
    Services::gamesService().showAchievementsUI();
}

} // namespace game
