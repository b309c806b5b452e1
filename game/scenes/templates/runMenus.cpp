#include "game/scenes/templates/runMenus.hpp"

#include "game/effects/freshCardGuard.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/templates/gameEnd.hpp"
#include "game/scenes/templates/shareRunButton.hpp"
#include "game/scenes/uiKit.hpp"

namespace game {
namespace {

// ---- Layout (canvas units from the screen's centre on 1080 x 1920) ------------------------------
struct MenuLayout {
    glm::vec2 cardSize{900.f, 820.f};
    float cardY = 0.f;
    float titleY = 270.f; // room for two lines under the card's top edge
    float firstChoiceY = 40.f;
    float secondChoiceY = -200.f;
};
// The game-end card is taller: its summary row sits between the title and the choices, and its
// top edge stays 20 below the score badge (Score Badge, 490 above the centre). It comes up where
// the continuation offer was, so neither of its buttons lies where the offer's were (a band from
// 205 to 395 below the centre): Replay above that band, Home below it, and between them the
// lines that say what the next run could reach.
constexpr MenuLayout gameEndLayout{.cardSize = {900.f, 1150.f},
                                   .cardY = -105.f,
                                   .titleY = 380.f,
                                   .firstChoiceY = 10.f,
                                   .secondChoiceY = -500.f};
constexpr float titleFontSize = 100.f;
constexpr float questionFontSize = 70.f; // the rating question takes two lines
constexpr glm::vec2 choiceSize{600.f, 170.f};
constexpr float choiceFontSize = 64.f;
// The maker's page on the second social network: a round button in the top left corner, facing
// the share button in the top right.
constexpr float socialDiameter = 130.f;
constexpr glm::vec2 socialPosition{95.f, -95.f}; // from the menu's top left corner
// -------------------------------------------------------------------------------------------------

struct Title {
    const char* textKey;
    const char* text;
    float fontSize = titleFontSize;
};

// A choice's button calls its run manager handler, named in the outline.
using ChoiceHookUp = void (*)(Button& button, RunManager& manager);
template <void (RunManager::*handler)()>
void callsManager(Button& button, RunManager& manager) {
    button.onClick.add<handler>(&manager);
}

struct Choice {
    const char* name;
    const char* textKey;
    const char* text;
    ChoiceHookUp hookUp;
};

// The menu's own image is the shade, so a tap beside the card never reaches the paused run.
GameObject& buildMenu(Transform& canvas, const char* name, const Title& title, const Choice& first,
                      const Choice& second, RunManager& manager, const MenuLayout& layout = {}) {
    using namespace ui;
    GameObject& menu = createGameObject(name, &canvas);
    stretch(menu.transform());
    Image& dim = menu.addComponent<Image>();
    dim.color = palette::shade;
    panel(menu.transform(), "Card", centered(layout.cardSize, {0.f, layout.cardY}), palette::paper)
        .raycastTarget = false;
    label(menu.transform(), "Title", savedLanguageText(title.textKey, title.text),
          centered({820.f, 180.f}, {0.f, layout.titleY}), title.fontSize);
    // One main action in the game's coral, the other in its second colour.
    for (const auto& [choice, y, colour] : {std::tuple{&first, layout.firstChoiceY, palette::primary},
                                            std::tuple{&second, layout.secondChoiceY, palette::secondary}}) {
        Button& button =
            ui::button(menu.transform(), choice->name, savedLanguageText(choice->textKey, choice->text),
                       centered(choiceSize, {0.f, y}), colour);
        button.transform().find("Label")->gameObject().getComponent<Text>()->fontSize = choiceFontSize;
        choice->hookUp(button, manager);
    }
    return menu;
}

} // namespace

GameObject& buildPauseMenu(Transform& canvas, RunManager& manager) {
    GameObject& menu =
        buildMenu(canvas, "Pause Menu", {"run.paused", "Paused"},
                  {"Resume", "run.resume", "Resume", callsManager<&RunManager::resumeGameClicked>},
                  {"Home", "run.home", "Home", callsManager<&RunManager::endGameClicked>}, manager);
    manager.pauseMenu = Ref<GameObject>(menu);
    return menu;
}

GameObject& buildGameEndMenu(Transform& canvas, RunManager& manager) {
    GameObject& menu = buildMenu(
        canvas, "Game End Menu", {"run.gameOver", "Game Over"},
        {"Replay", "run.replay", "Replay", callsManager<&RunManager::replayGameClicked>},
        {"Home", "run.home", "Home", callsManager<&RunManager::endGameClicked>}, manager, gameEndLayout);
    manager.gameEndMenu = Ref<GameObject>(menu);
    addGameEndSummary(menu, manager);
    addShareRunButton(menu);
    ui::roundButton(menu.transform(), "Social Page Button", ui::icons::camera, socialDiameter, {0.f, 1.f},
                    socialPosition, ui::palette::primary)
        .onClick.add<&RunManager::viewInstagramPageClicked>(&manager);
    // Last, so it lies above the card's buttons while it guards them.
    GameObject& cover = ui::group(menu.transform(), "Fresh Card Cover", ui::centered({0.f, 0.f}));
    ui::stretch(cover.transform());
    cover.addComponent<Image>().color = glm::vec4(0.f);
    menu.addComponent<FreshCardGuard>().cover = Ref<GameObject>(cover);
    return menu;
}

GameObject& buildRatingDialog(Transform& canvas, RunManager& manager) {
    GameObject& dialog = buildMenu(
        canvas, "Rating Dialog", {"run.ratingQuestion", "New best! Enjoying Hopline?", questionFontSize},
        {"Rate", "run.rate", "Rate it", callsManager<&RunManager::rateGame>},
        {"Not Now", "run.notNow", "Not now", callsManager<&RunManager::cancelRating>}, manager);
    dialog.setActive(false);
    manager.ratingDialogBox = Ref<GameObject>(dialog);
    return dialog;
}

} // namespace game
