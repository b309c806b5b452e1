/*
 * Builds the home menu's games-service card and, separately, the manager object that outlives it.
 * The card builder lays out the controls, puts a GamesServiceMenu on the card itself, hands it the
 * labels, texts and keys it works with, and routes the three buttons' clicks to it. The manager
 * builder fills lookup tables keyed by setting name: screen titles, achievements to leave out and
 * rank thresholds. Neither builder passes the other's result along, so a scene can call them in
 * either order.
 */
#include "game/scenes/home/gamesServiceSection.hpp"

#include "game/language/translatedText.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/services/gamesServiceIds.hpp"
#include "platform/ui/fingertipRow.hpp"

#include <tuple>

namespace game {
namespace {

// Texts, in English and by their keys in the language resource.
constexpr const char* titleText = "GAMES SERVICE";
constexpr const char* titleKey = "gamesService.title";
constexpr const char* signInText = "SIGN IN";
constexpr const char* signInKey = "gamesService.signIn";
constexpr const char* signedInText = "SIGNED IN";
constexpr const char* signedInKey = "gamesService.signedIn";

// Layout, canvas units.
// Low enough that the row of round buttons above keeps a fingertip's reach clear of it.
constexpr glm::vec2 cardSize{960.f, 330.f};
// With the card's height of 330 this covers 50 to 380 from the bottom; the round button row starts
// at 430, so a taller card eats into that gap of 50.
constexpr glm::vec2 cardPosition{0.f, 50.f}; // above the bottom edge
constexpr glm::vec2 titleBox{880.f, 64.f};
constexpr glm::vec2 titlePosition{0.f, 112.f};
constexpr glm::vec2 loginSize{500.f, ui::buttonHeight};
// Offsets are from the card's centre. Login spans x -440 to 60, achievements 110 to 260 and
// leaderboard 295 to 445, inside the card's half width of 480; widening one means moving its
// neighbours.
constexpr glm::vec2 loginPosition{-190.f, -45.f};
constexpr float loadingIconSize = 76.f;
constexpr float roundButtonDiameter = 150.f;
constexpr glm::vec2 achievementsPosition{185.f, -45.f};
constexpr glm::vec2 leaderboardPosition{370.f, -45.f};

// What the service's own screens call each achievement and the leaderboard, by setting.
// "iCoin merchant" and "Treasurer" are not named: nothing in the game earns them, so the screen
// leaves them off.
const std::tuple<const char*, const char*, const char*> fixedScreenTitles[] = {
    {"achievement_first_timer", "services.firstGameOver", "First game over"},
    {"achievement_catching_on", "services.gameOvers100", "100 game overs"},
    {"achievement_die_hard", "services.gameOvers500", "500 game overs"},
    {"achievement_icoin_miner", "services.hold100", "Hold 100 iCoins"},
    {"leaderboard_world_scores_ranking", "services.bestScores", "Best scores"},
};

} // namespace

ui::Placement gamesServiceSectionPlacement() {
    return ui::at({0.5f, 0.f}, cardPosition, cardSize);
}

// Only the card follows the placement. The children keep fixed sizes and offsets from its centre,
// so a card much narrower than 900 units would leave buttons hanging over its edges.
GamesServiceSection buildGamesServiceSection(platform::Transform& parent, const ui::Placement& placement) {
    using namespace ui;
    GamesServiceSection section;
    Image& card = panel(parent, "Games Service Section", placement, palette::paper);
    section.root = &card.gameObject();
    Transform& face = card.transform();

    Text& title = label(face, "Title", titleText, centered(titleBox, titlePosition), smallSize, palette::ink);

    Button& login =
        button(face, "Login Button", signInText, centered(loginSize, loginPosition), palette::secondary);
    // The caption is found by the child name the UI kit gives it, so renaming that child there
    // breaks this lookup.
    Text* loginLabel = login.transform().find("Label")->gameObject().getComponent<Text>();
    TranslatedText::attach(title, titleKey);
    TranslatedText::attach(*loginLabel, signInKey);
    Text& loading = icon(login.transform(), "Loading Icon", icons::refresh,
                         at({1.f, 0.5f}, {-24.f, 0.f}, {loadingIconSize, loadingIconSize}));
    loading.gameObject().setActive(false);

    Button& achievements = roundButton(face, "Achievements Button", icons::trophy, roundButtonDiameter,
                                       {0.5f, 0.5f}, achievementsPosition, palette::gold);
    Button& leaderboard = roundButton(face, "Leaderboard Button", icons::barChart, roundButtonDiameter,
                                      {0.5f, 0.5f}, leaderboardPosition, palette::positive);

    // The two centres are 185 units apart, less than the 217 a fingertip needs on a page 390
    // pixels high, so the row has to spread them there.
    achievements.gameObject().addComponent<FingertipRow>().setControls(
        {&achievements.transform(), &leaderboard.transform()});

    auto& manager = card.gameObject().addComponent<GamesServiceMenu>();
    manager.gamesServiceSectionLabel = Ref<Text>(title);
    manager.loadingIcon = Ref<GameObject>(loading.gameObject());
    manager.loginButton = Ref<Button>(login);
    manager.loginButtonLabel = Ref<Text>(loginLabel);
    manager.sectionTitleText = titleText;
    manager.signInText = signInText;
    manager.signedInText = signedInText;
    // Both captions go over with their keys, because the label attached above is keyed to the
    // signed-out one only.
    manager.signInTextKey = signInKey;
    manager.signedInTextKey = signedInKey;
    login.onClick.add<&GamesServiceMenu::toggleGamesServiceLogin>(&manager);
    achievements.onClick.add<&GamesServiceMenu::viewAchievements>(&manager);
    leaderboard.onClick.add<&GamesServiceMenu::openLeaderboard>(&manager);

    section.manager = &manager;
    section.loginButton = &login;
    section.achievementsButton = &achievements;
    section.leaderboardButton = &leaderboard;
    return section;
}

GamesServiceManager& buildGamesServiceManager(platform::Scene& scene) {
    auto& manager = scene.createGameObject("SocialsManager").addComponent<GamesServiceManager>();
    // The rank achievements are named for the rank they need (the rank table's names).
    for (int rank = 0; rank < int(ranks::table.size()); ++rank)
        if (const auto key = GamesServiceIds::rankAchievementSetting(rank))
            manager.screenTitles[std::string(*key)] = {"services.reachRank", "Reach {}",
                                                       std::string(ranks::table[size_t(rank)].textKey),
                                                       std::string(ranks::table[size_t(rank)].name)};
    // These titles have no placeholder, so the last two fields stay empty; the rank entries above
    // use them for the rank name's key and English text, which belong in "Reach {}".
    for (const auto& [settingKey, key, english] : fixedScreenTitles)
        manager.screenTitles[settingKey] = {key, english, {}, {}};
    // Setting names, not titles. An achievement that becomes earnable has to leave this list and
    // gain a row in the titles table.
    manager.unlistedAchievements = {"achievement_icoin_merchant", "achievement_treasurer"};
    manager.rankThresholds = ranks::thresholds();
    return manager;
}

} // namespace game
