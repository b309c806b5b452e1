#include "game/scenes/templates/gameEnd.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/gameEndCounter.hpp"
#include "game/score/nextGoals.hpp"
#include "game/score/scoreCounter.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/mathUtil.hpp"

namespace game {
namespace {

// On its own badge just above the menu's card (canvas units from the card's centre; the card
// is 900 tall), so the number reads on every world's sky and leaves the card's layout alone.
constexpr glm::vec2 badgePosition{0.f, 600.f};
constexpr glm::vec2 badgeSize{560.f, 220.f};
constexpr float scoreFontSize = 150.f;
// The NEW BEST badge rides the score badge's upper right corner, tilted like a sticker.
constexpr glm::vec2 newBestSize{300.f, 84.f};
constexpr glm::vec2 newBestPosition{220.f, 100.f}; // from the score badge's centre
constexpr float newBestTilt = 8.f;                 // degrees
constexpr float newBestFontSize = 44.f;
// The summary row on the card, between its title and its choices: the best score on the left,
// the run's iCoins on the right, each a caption over its number.
constexpr glm::vec2 rowPosition{0.f, 200.f};
constexpr glm::vec2 cellSize{400.f, 170.f};
constexpr float cellGap = 40.f;
constexpr float captionFontSize = 42.f;
constexpr float numberFontSize = 76.f;
constexpr float coinIconSize = 60.f;
constexpr glm::vec4 cellColour{0.16f, 0.17f, 0.24f, 0.06f};
constexpr glm::vec4 captionColour{0.62f, 0.64f, 0.7f, 1.f};
// The reasons to play again: three lines between Replay and Home (in the band where the offer's
// buttons were, which take no tap here).
constexpr float firstGoalY = -150.f;
constexpr float goalGap = 88.f;
constexpr glm::vec2 goalSize{820.f, 76.f};
constexpr float goalFontSize = 44.f;
constexpr glm::vec4 goalColour{0.36f, 0.38f, 0.46f, 1.f};

} // namespace

GameEndCounter& addGameEndSummary(GameObject& gameEndMenu, RunManager& manager) {
    Image& badge = ui::panel(gameEndMenu.transform(), "Score Badge", ui::centered(badgeSize, badgePosition),
                             ui::palette::primary, badgeSize.y / 2.f);
    badge.raycastTarget = false;
    Text& score = ui::label(badge.transform(), "Run Score", "0", ui::centered(badgeSize), scoreFontSize,
                            ui::palette::white);
    score.raycastTarget = false;

    Image& newBest =
        ui::panel(badge.transform(), "New Best Badge", ui::centered(newBestSize, newBestPosition),
                  ui::palette::gold, newBestSize.y / 2.f);
    newBest.raycastTarget = false;
    newBest.transform().setLocalRotation(platform::angleAxis(-newBestTilt, glm::vec3(0.f, 0.f, 1.f)));
    ui::label(newBest.transform(), "Text", savedLanguageText("home.newBest", "NEW BEST!"),
              ui::centered(newBestSize - glm::vec2(24.f, 0.f)), newBestFontSize, ui::palette::ink);
    newBest.gameObject().setActive(false);

    // Each cell: a caption over its number.
    auto cell = [&](const char* name, float x, const char* captionKey, const char* caption) -> Text& {
        Image& face = ui::panel(gameEndMenu.transform(), name,
                                ui::centered(cellSize, rowPosition + glm::vec2(x, 0.f)), cellColour, 32.f);
        face.raycastTarget = false;
        ui::label(face.transform(), "Caption", savedLanguageText(captionKey, caption),
                  ui::at({0.5f, 1.f}, {0.f, -14.f}, {cellSize.x - 30.f, 56.f}), captionFontSize,
                  captionColour);
        return ui::label(face.transform(), "Value", "0",
                         ui::at({0.5f, 0.f}, {0.f, 14.f}, {cellSize.x - 30.f, 96.f}), numberFontSize);
    };
    const float cellX = (cellSize.x + cellGap) / 2.f;
    Text& best = cell("Best Score", -cellX, "home.bestScore", "BEST");
    Text& coins = cell("Run iCoins", cellX, "run.iCoinsCollected", "COLLECTED");
    // The coin before the number, as on the wallet.
    coins.transform().sizeDelta.x -= coinIconSize;
    coins.transform().anchoredPosition.x += coinIconSize / 2.f;
    ui::icon(coins.transform(), "Coin", ui::icons::coin,
             ui::at({0.f, 0.5f}, {-coinIconSize * 0.5f, 0.f}, {coinIconSize, coinIconSize}),
             ui::palette::gold);
    AudioSource& ticks = gameEndMenu.addComponent<AudioSource>();
    ticks.setClip(SoundLibrary::get(SoundId::countUpLoop));
    ticks.setLoop(true);
    auto& summary = gameEndMenu.addComponent<GameEndCounter>();
    summary.collectedScoreGraphic = Ref<Text>(score);
    summary.scoreCounter = manager.scoreCounter;
    summary.bestScoreGraphic = Ref<Text>(best);
    summary.newBestBadge = Ref<GameObject>(newBest.gameObject());
    summary.collectedICoinsGraphic = Ref<Text>(coins);
    manager.gameEndCounter = Ref<GameEndCounter>(summary);

    auto& goals = gameEndMenu.addComponent<NextGoals>();
    goals.scoreCounter = manager.scoreCounter;
    Text* lines[3];
    for (int i = 0; i < 3; ++i) {
        static constexpr const char* names[] = {"Best Goal", "Rank Goal", "Skin Goal"};
        Text& line = ui::label(gameEndMenu.transform(), names[i], "",
                               ui::centered(goalSize, {0.f, firstGoalY - goalGap * static_cast<float>(i)}),
                               goalFontSize, goalColour);
        line.raycastTarget = false;
        lines[i] = &line;
    }
    goals.bestLine = Ref<Text>(*lines[0]);
    goals.rankLine = Ref<Text>(*lines[1]);
    goals.skinLine = Ref<Text>(*lines[2]);
    goals.rankThresholds = ranks::thresholds();
    goals.rankNames = ranks::namesInSavedLanguage();
    for (const catalogue::BallSkin& skin : catalogue::ballSkins())
        goals.skins.push_back({savedLanguageText(skin.textKey, skin.name), skin.price});
    goals.newBestText = savedLanguageText("gameEnd.newBest", goals.newBestText);
    goals.toBestText = savedLanguageText("gameEnd.toBest", goals.toBestText);
    goals.steerForBestText = savedLanguageText("gameEnd.steerForBest", goals.steerForBestText);
    goals.nextRankText = savedLanguageText("gameEnd.nextRank", goals.nextRankText);
    goals.topRankText = savedLanguageText("gameEnd.topRank", goals.topRankText);
    goals.skinShortText = savedLanguageText("gameEnd.skinShort", goals.skinShortText);
    goals.skinReadyText = savedLanguageText("gameEnd.skinReady", goals.skinReadyText);
    goals.allSkinsText = savedLanguageText("gameEnd.allSkins", goals.allSkinsText);
    return summary;
}

} // namespace game
