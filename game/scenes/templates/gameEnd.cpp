#include "game/scenes/templates/gameEnd.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/gameEndCounter.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {
namespace {

// On its own badge just above the menu's card (canvas units from the card's centre; the card
// is 900 tall), so the number reads on every world's sky and leaves the card's layout alone.
constexpr glm::vec2 badgePosition{0.f, 600.f};
constexpr glm::vec2 badgeSize{560.f, 220.f};
constexpr float scoreFontSize = 150.f;

} // namespace

GameEndCounter& addGameEndSummary(GameObject& gameEndMenu, RunManager& manager) {
    Image& badge = ui::panel(gameEndMenu.transform(), "Score Badge", ui::centered(badgeSize, badgePosition),
                             ui::palette::primary, badgeSize.y / 2.f);
    badge.raycastTarget = false;
    Text& score = ui::label(badge.transform(), "Run Score", "0", ui::centered(badgeSize), scoreFontSize,
                            ui::palette::white);
    score.raycastTarget = false;
    AudioSource& ticks = gameEndMenu.addComponent<AudioSource>();
    ticks.setClip(SoundLibrary::get(SoundId::countUpLoop));
    ticks.setLoop(true);
    auto& summary = gameEndMenu.addComponent<GameEndCounter>();
    summary.collectedScoreGraphic = Ref<Text>(score);
    manager.gameEndCounter = Ref<GameEndCounter>(summary);
    return summary;
}

} // namespace game
