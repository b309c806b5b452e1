#include "game/scenes/templates/tutorial.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/run/runManager.hpp"
#include "game/run/tutorialManager.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/world/boxSpawner.hpp"

namespace game {
namespace {

// ---- Tutorial window (canvas units on 1080 x 1920) ----------------------------------------------
// The cards hang from just under the score and the pause button (so neither is covered, on any
// screen shape: both are placed from the top too), clear of the ball and of the two groups ahead
// of it, so the group a lesson is about stays in view (dimmed) below the card.
constexpr glm::vec2 cardSize{920.f, 480.f};
constexpr float cardTopFromScreenTop = 330.f;
constexpr glm::vec2 closeSize{420.f, 130.f};
constexpr float closeY = -170.f;
constexpr float titleY = 170.f;
constexpr glm::vec2 titleSize{840.f, 130.f};
constexpr float bodyY = 8.f;
constexpr glm::vec2 bodySize{840.f, 190.f}; // three lines at most, in every language
// The lesson's arrow beside its button, on the side it teaches (the final panel's star on the right).
constexpr float arrowX = 310.f;
constexpr float arrowSize = 100.f;

// A text by its key in the language resource, with its English.
struct KeyedText {
    const char* key;
    const char* english;
};
struct PanelText {
    const char* name;
    KeyedText title;
    KeyedText body;
    uint32_t icon;
    KeyedText close;
};
constexpr KeyedText gotIt{"tutorial.gotIt", "Got it"};
// In the main panel's child order: right lesson, left lesson, final panel.
constexpr PanelText panels[] = {
    {"Lesson Right",
     {"tutorial.rightTitle", "Hop right!"},
     {"tutorial.rightBody", "Only the right box is here.\nTap the right button!"},
     ui::icons::right,
     gotIt},
    {"Lesson Left",
     {"tutorial.leftTitle", "Hop left!"},
     {"tutorial.leftBody", "Only the left box this time.\nTap the left button!"},
     ui::icons::left,
     gotIt},
    {"Final Info",
     {"tutorial.finalTitle", "You're ready!"},
     {"tutorial.finalBody", "Every landing scores.\nGrab iCoins and power-ups!"},
     ui::icons::star,
     {"tutorial.play", "Play"}},
};

std::string inSavedLanguage(const KeyedText& text) {
    return savedLanguageText(text.key, text.english);
}
// -------------------------------------------------------------------------------------------------

} // namespace

TutorialManager& buildTutorial(Transform& canvas, RunManager& manager, BoxSpawner& spawner) {
    GameObject& menu = createGameObject("Tutorial Menu", &canvas);
    ui::stretch(menu.transform());
    // The main panel is the shade itself: it dims the game and takes the touches under the cards.
    GameObject& main = ui::shade(menu.transform(), "Main Panel").gameObject();
    auto& source = main.addComponent<AudioSource>();
    auto& sounds = main.addComponent<WindowSounds>();
    sounds.audioplayer = Ref<AudioSource>(source);
    sounds.openingSound = SoundLibrary::get(SoundId::windowOpen);
    sounds.closingSound = SoundLibrary::get(SoundId::windowClose);

    auto& tutorial = createGameObject("Tutorial Manager").addComponent<TutorialManager>();
    for (const PanelText& text : panels) {
        Image& card =
            ui::panel(main.transform(), text.name,
                      ui::at({0.5f, 1.f}, {0.f, -cardTopFromScreenTop}, cardSize), ui::palette::paper);
        Transform& face = card.transform();
        ui::label(face, "Title", inSavedLanguage(text.title), ui::centered(titleSize, {0.f, titleY}),
                  ui::titleSize);
        const float side = text.icon == ui::icons::left ? -1.f : 1.f;
        ui::icon(face, "Arrow", text.icon, ui::centered({arrowSize, arrowSize}, {side * arrowX, closeY}),
                 ui::palette::primary);
        ui::label(face, "Body", inSavedLanguage(text.body), ui::centered(bodySize, {0.f, bodyY}),
                  ui::bodySize);
        ui::button(face, "Close", inSavedLanguage(text.close), ui::centered(closeSize, {0.f, closeY}))
            .onClick.add<&TutorialManager::hideTutorialPanels>(&tutorial);
    }
    menu.setActive(false);

    tutorial.tutorialMenu = Ref<GameObject>(menu);
    tutorial.runManager = Ref<RunManager>(manager);
    spawner.tutorialManager = Ref<TutorialManager>(tutorial);
    return tutorial;
}

} // namespace game
