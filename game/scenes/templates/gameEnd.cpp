#include "game/scenes/templates/gameEnd.hpp"

#include "game/content/soundLibrary.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/progress/Gameend_collectedUnitsCounter.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/audio/audioSource.hpp"

namespace game {
namespace {

// Between the menu's title and its Replay button (canvas units from the menu's centre).
constexpr glm::vec2 scorePosition{0.f, 215.f};
constexpr glm::vec2 scoreSize{800.f, 180.f};
constexpr float scoreFontSize = 150.f;

} // namespace

Gameend_collectedUnitsCounter& addGameEndSummary(GameObject& gameEndMenu, gameManager_GameSide& manager) {
    Text& score = ui::label(gameEndMenu.transform(), "Run Score", "0", ui::centered(scoreSize, scorePosition),
                            scoreFontSize, ui::palette::primary);
    score.raycastTarget = false;
    AudioSource& ticks = gameEndMenu.addComponent<AudioSource>();
    ticks.setClip(SoundLibrary::get(SoundId::CountUpLoop));
    ticks.setLoop(true);
    auto& summary = gameEndMenu.addComponent<Gameend_collectedUnitsCounter>();
    summary.CollectedScoreGraphic = Ref<Text>(score);
    manager.GCUC = Ref<Gameend_collectedUnitsCounter>(summary);
    return summary;
}

} // namespace game
