#include "game/scenes/home/homePanel.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/effects/standInWhileHidden.hpp"
#include "game/home/homeManager.hpp"
#include "game/homeScenery/signalGraphic.hpp"
#include "game/homeScenery/signalPop.hpp"
#include "game/language/dropdownOptionTexts.hpp"
#include "game/language/translatedText.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/rankTable.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/ui/fingertipRow.hpp"

#include <array>
#include <vector>

namespace game {
namespace {

// ---- Texts (English; keys home.* and erase.*) ----------------------------------------------------
constexpr const char* titleText = "HOPLINE";
constexpr const char* bestText = "BEST";
constexpr const char* rankLabelText = "RANK";
constexpr const char* firstRankText = "FIRST RANK";
constexpr const char* rankUpText = "RANK UP!";
constexpr const char* newBestText = "NEW BEST!";
constexpr const char* playText = "PLAY";
constexpr const char* controlsText = "CONTROLS";
constexpr const char* swipeText = "SWIPE";
constexpr const char* buttonsText = "BUTTONS";
constexpr const char* eraseTitleText = "ERASE ALL DATA?";
constexpr const char* eraseBodyText = "Your best score, iCoins, skins and worlds will be lost.";
constexpr const char* eraseConfirmText = "ERASE";
constexpr const char* eraseCancelText = "CANCEL";
// ---- Layout (canvas units; y from the top or the bottom edge as anchored) ------------------------
constexpr float titleFontSize = 130.f;
constexpr float dialogTitleSize = 68.f; // one line in English, two in the longest languages
// Top edges from the top of the screen; the title sits under the wallet badge.
constexpr glm::vec2 titlePosition{0.f, -165.f};
constexpr glm::vec2 scoreCardSize{940.f, 220.f};
constexpr float halfOffset = scoreCardSize.x * 0.25f;
constexpr glm::vec2 scoreCardPosition{0.f, -350.f};
constexpr float scoreFontSize = 100.f;
constexpr glm::vec2 rankPillSize{400.f, 96.f};
// The two stickers hang under the card's outer corners, each below its own column, tilted so
// their inner ends rise towards the card: clear of the captions and numbers, and of the showcase
// ball between them.
constexpr glm::vec2 signalSize{330.f, 96.f};
constexpr float signalX = scoreCardSize.x * 0.5f - signalSize.x * 0.5f;
constexpr float signalGap = 8.f; // below the card's bottom edge
constexpr float signalTilt = 6.f;
constexpr glm::vec2 playSize{640.f, 190.f};
// Bottom edges from the bottom of the screen, above the games-service card (50 to 380); the
// showcase ball stands in the gap between the PLAY button and the score card. The PLAY button,
// the control choice, the row and the games-service buttons stand a fingertip apart (44 CSS
// pixels) even where the page is only 390 pixels high: 217 canvas units, centre to centre.
constexpr glm::vec2 playPosition{0.f, 845.f};
constexpr float playFontSize = 88.f;
constexpr float playCaptionInset = 130.f;
constexpr glm::vec2 controlsSize{880.f, 156.f};
constexpr glm::vec2 controlsPosition{0.f, 640.f};
constexpr float rowY = 430.f;
constexpr float rowDiameter = 140.f;
constexpr float rowGap = 28.f;
// The social pages: two round buttons in the top left corner, level with the wallet badge in the
// top right and clear above the title.
constexpr glm::vec2 socialPosition{30.f, -40.f}; // the first button's top left corner
constexpr float socialDiameter = 120.f;
constexpr float socialGap = 30.f;
constexpr uint32_t firstSocialIcon = ui::icons::thumbsUp;
constexpr uint32_t secondSocialIcon = ui::icons::camera;
constexpr glm::vec4 rankColour{0.55f, 0.35f, 0.85f, 1.f};
constexpr glm::vec4 signalColour{1.f, 0.8f, 0.22f, 1.f};
constexpr glm::vec4 titleShadow{0.45f, 0.16f, 0.2f, 0.35f};
// --------------------------------------------------------------------------------------------------

Text& captionOf(Button& button) {
    // Relies on the button having a child named "Label" that carries a Text. Neither lookup is
    // checked, so this is for buttons made by the kit's button(), not for arbitrary objects.
    return *button.transform().find("Label")->gameObject().getComponent<Text>();
}

// A pill that pops in with a sound when shown and hides itself again.
GameObject& signal(Transform& parent, std::string name, const char* text, std::string key,
                   const ui::Placement& placement, SoundId sound, SoundEffectGate& gate) {
    using namespace ui;
    // A corner radius of half the height gives fully round ends: 48 for a 96-unit pill.
    Image& pill = panel(parent, std::move(name), placement, signalColour, placement.size.y * 0.5f);
    // The pill is decoration, so it must not catch taps meant for what lies beneath it.
    pill.raycastTarget = false;
    TranslatedText::attach(
        label(pill.transform(), "Label", text, centered(placement.size), smallSize, palette::ink),
        std::move(key));
    GameObject& object = pill.gameObject();
    object.addComponent<CanvasGroup>();
    // The clip belongs to this object's own audio source, so the two signals can carry different
    // sounds while sharing the rest of the setup.
    object.addComponent<AudioSource>(SoundLibrary::get(sound));
    object.addComponent<SignalGraphic>().soundEffects = Ref<SoundEffectGate>(gate);
    object.addComponent<SignalPop>();
    // Hidden as the last step, once its components are in place. Left active, the signal would be
    // on show as soon as the menu is built, with nothing to announce.
    object.setActive(false);
    return object;
}

struct RankColumnLook {
    const char* caption;
    const char* captionKey;
    const char* iconName;
    uint32_t iconCodePoint;
    glm::vec4 pillColour;
    glm::vec4 iconColour;
};

// The card's right half: a caption over a pill with an icon and the lowest rank's name. Returns
// the name's label.
Text& rankColumn(Transform& card, std::string name, const RankColumnLook& look) {
    using namespace ui;
    // Half the card's width, shifted by halfOffset: 470 units wide and centred at 235, it covers
    // the card from its middle to its right edge.
    Transform& column =
        group(card, std::move(name), centered({scoreCardSize.x * 0.5f, scoreCardSize.y}, {halfOffset, 0.f}))
            .transform();
    TranslatedText::attach(label(column, "Rank Label", look.caption,
                                 at({0.5f, 1.f}, {0.f, -22.f}, {400.f, 56.f}), smallSize, palette::muted),
                           look.captionKey);
    panel(column, "Pill", at({0.5f, 0.f}, {0.f, 34.f}, rankPillSize), look.pillColour, rankPillSize.y * 0.5f)
        .raycastTarget = false;
    icon(column, look.iconName, look.iconCodePoint,
         at({0.5f, 0.f}, {-rankPillSize.x * 0.5f + 50.f, 54.f}, {56.f, 56.f}), look.iconColour);
    // The name is a direct child of the column, beside the pill and not inside it. buildHomePanel
    // depends on this: it takes the label's parent as the object that shows or hides the whole
    // column. The width, 400 - 110 = 290, leaves room for the icon on the left.
    Text& rank =
        label(column, "Rank", std::string(ranks::table[0].name),
              at({0.5f, 0.f}, {24.f, 42.f}, {rankPillSize.x - 110.f, 80.f}), smallSize, palette::white);
    TranslatedText::attach(rank, std::string(ranks::table[0].textKey));
    return rank;
}

void buildTitle(Transform& face) {
    using namespace ui;
    label(face, "Title Shadow", titleText,
          at({0.5f, 1.f}, titlePosition + glm::vec2(0.f, -9.f), {1000.f, 170.f}), titleFontSize, titleShadow);
    label(face, "Title", titleText, at({0.5f, 1.f}, titlePosition, {1000.f, 170.f}), titleFontSize,
          palette::white);
}

// Best score and rank on one card, and the two stickers that pop under it.
void buildScoreCard(Transform& face, HomePanel& panelParts, HomeManager& manager, SoundEffectGate& gate) {
    using namespace ui;
    Image& card =
        panel(face, "Score Card", at({0.5f, 1.f}, scoreCardPosition, scoreCardSize), palette::paper);
    card.raycastTarget = false;
    Transform& cardFace = card.transform();
    // Left half: the best score; right half: the rank it earned.
    TranslatedText::attach(label(cardFace, "Best Label", bestText,
                                 at({0.5f, 1.f}, {-halfOffset, -22.f}, {400.f, 56.f}), smallSize,
                                 palette::muted),
                           "home.bestScore");
    icon(cardFace, "Trophy", icons::trophy, at({0.5f, 1.f}, {-halfOffset - 185.f, -24.f}, {52.f, 52.f}),
         palette::gold);
    Text& score = label(cardFace, "High Score", "0", at({0.5f, 1.f}, {-halfOffset, -78.f}, {420.f, 120.f}),
                        scoreFontSize, palette::ink);
    panelParts.highScore = &score;
    panel(cardFace, "Divider", centered({4.f, scoreCardSize.y - 60.f}), palette::muted, 0.f).raycastTarget =
        false;
    Text& rank = rankColumn(cardFace, "Rank Panel",
                            {rankLabelText, "home.rank", "Star", icons::star, rankColour, palette::gold});
    // Re-keyed to the rank earned by the controller; translated with the other labels.
    panelParts.rank = &rank;
    // Before the first score the panel is hidden: the first rank to earn stands in, locked.
    Text& firstRank =
        rankColumn(cardFace, "Rank Hint",
                   {firstRankText, "home.firstRank", "Lock", icons::lock, palette::muted, palette::white});
    GameObject& hint = firstRank.transform().parent()->gameObject();
    hint.setActive(false);
    auto& standIn = card.gameObject().addComponent<StandInWhileHidden>();
    standIn.watched = Ref<GameObject>(rank.transform().parent()->gameObject());
    standIn.standIn = Ref<GameObject>(hint);
    const float signalTop = scoreCardPosition.y - scoreCardSize.y - signalGap;
    panelParts.rankUpSignal =
        &signal(face, "Rank Up Signal", rankUpText, "home.rankUp",
                at({0.5f, 1.f}, {signalX, signalTop}, signalSize), SoundId::rankUp, gate);
    panelParts.newBestSignal =
        &signal(face, "New Best Signal", newBestText, "home.newBest",
                at({0.5f, 1.f}, {-signalX, signalTop}, signalSize), SoundId::highScore, gate);
    panelParts.rankUpSignal->transform().setLocalEulerAngles({0.f, 0.f, -signalTilt});
    panelParts.newBestSignal->transform().setLocalEulerAngles({0.f, 0.f, signalTilt});

    manager.highScoreDisplayer = Ref<Text>(score);
    manager.rankDisplayer = Ref<Text>(rank);
    manager.rankIncreaseSignalGraphic = Ref<GameObject>(panelParts.rankUpSignal);
    manager.highscorePassedSignalGraphic = Ref<GameObject>(panelParts.newBestSignal);
    manager.rankingsNames = ranks::names();
    manager.rankingsTextKeys = ranks::textKeys();
    manager.rankingsScores = ranks::thresholdsWithCeiling();
}

// The one main action.
void buildPlayButton(Transform& face, HomePanel& panelParts, HomeManager& manager) {
    using namespace ui;
    Button& play =
        button(face, "Play Button", playText, at({0.5f, 0.f}, playPosition, playSize), palette::primary);
    captionOf(play).fontSize = playFontSize;
    // The caption keeps clear of the play icon on the left, in every language.
    captionOf(play).transform().sizeDelta = {-(playCaptionInset + 30.f), -24.f};
    captionOf(play).transform().anchoredPosition = {(playCaptionInset - 30.f) * 0.5f, 0.f};
    captionOf(play).wrap = false;
    icon(play.transform(), "Icon", icons::play, at({0.f, 0.5f}, {70.f, 0.f}, {70.f, 70.f}));
    TranslatedText::attach(captionOf(play), "home.play");
    play.onClick.add<&HomeManager::playGameClicked>(&manager);
    panelParts.playButton = &play;
}

// The control type: swipe or buttons.
void buildControlType(Transform& face, HomePanel& panelParts, HomeManager& manager) {
    using namespace ui;
    Image& controls =
        panel(face, "Control Type", at({0.5f, 0.f}, controlsPosition, controlsSize), palette::paper, 70.f);
    TranslatedText::attach(label(controls.transform(), "Label", controlsText,
                                 at({0.f, 0.5f}, {40.f, 0.f}, {420.f, 80.f}), smallSize, palette::ink,
                                 TextAlign::left),
                           "home.controls");
    Image& choiceFace = panel(controls.transform(), "Choice", at({1.f, 0.5f}, {-16.f, 0.f}, {400.f, 124.f}),
                              palette::secondary, 55.f);
    Text& choiceCaption = label(choiceFace.transform(), "Caption", swipeText,
                                centered({300.f, 90.f}, {-30.f, 0.f}), bodySize, palette::white);
    // The arrow keeps a clear gap from the longest caption.
    icon(choiceFace.transform(), "Arrow", 0xf078, at({1.f, 0.5f}, {-34.f, 0.f}, {40.f, 40.f}));
    auto& choice = choiceFace.gameObject().addComponent<Dropdown>();
    choice.options = {swipeText, buttonsText};
    choice.captionText = Ref<Text>(choiceCaption);
    choice.chosenItemColor = palette::secondary;
    choice.onValueChanged.add<&HomeManager::changeControlType>(&manager);
    // Hidden labels carry the options' translations.
    auto& optionTexts = choiceFace.gameObject().addComponent<DropdownOptionTexts>();
    optionTexts.choice = Ref<Dropdown>(choice);
    for (const auto& [text, key] :
         {std::pair{swipeText, "home.controlSwipe"}, std::pair{buttonsText, "home.controlButtons"}}) {
        // Sized as the caption, so a translation that fits here fits the caption too.
        Text& hidden = label(choiceFace.transform(), key, text, centered(choiceCaption.transform().sizeDelta),
                             smallSize);
        TranslatedText::attach(hidden, key);
        hidden.gameObject().setActive(false);
        optionTexts.optionLabels.emplace_back(hidden);
    }
    panelParts.controlType = &choice;
    manager.controlTypeDropDown = Ref<Dropdown>(choice);
}

// The row of round buttons: shops, settings, tutorial, rating, erase.
void buildButtonRow(Transform& face, HomePanel& panelParts, HomeManager& manager) {
    using namespace ui;
    const std::array<std::pair<const char*, uint32_t>, 6> row{{
        {"Skin Shop Button", icons::brush},
        {"World Shop Button", icons::globe},
        {"Settings Button", icons::cog},
        {"Tutorial Button", icons::graduationCap},
        {"Rate Button", icons::heart},
        {"Erase Button", icons::trash},
    }};
    const std::array<glm::vec4, 6> rowColours{palette::primary, palette::positive, palette::secondary,
                                              palette::gold,    palette::primary,  palette::muted};
    std::array<Button*, 6> buttons{};
    const float rowWidth = 6 * rowDiameter + 5 * rowGap;
    for (size_t i = 0; i < row.size(); ++i) {
        const float x = -rowWidth * 0.5f + rowDiameter * 0.5f + float(i) * (rowDiameter + rowGap);
        buttons[i] = &roundButton(face, row[i].first, row[i].second, rowDiameter, {0.5f, 0.f}, {x, rowY},
                                  rowColours[i]);
    }
    // On a small canvas (a phone on its side) the row spreads so each keeps a fingertip's reach.
    std::vector<Transform*> rowControls;
    for (Button* b : buttons)
        rowControls.push_back(&b->transform());
    buttons[0]->gameObject().addComponent<FingertipRow>().setControls(rowControls);
    panelParts.skinShopButton = buttons[0];
    panelParts.worldShopButton = buttons[1];
    panelParts.settingsButton = buttons[2];
    panelParts.tutorialButton = buttons[3];
    panelParts.rateButton = buttons[4];
    panelParts.eraseButton = buttons[5];
    buttons[3]->onClick.add<&HomeManager::playTutorialAgain>(&manager);
    buttons[4]->onClick.add<&HomeManager::rateGameClicked>(&manager);
    buttons[5]->onClick.add<&HomeManager::eraseGameClicked>(&manager);
}

// The social pages, in the top left corner.
void buildSocialButtons(Transform& face, HomePanel& panelParts, HomeManager& manager) {
    using namespace ui;
    Button& firstSocial = roundButton(face, "Social Page 1 Button", firstSocialIcon, socialDiameter,
                                      {0.f, 1.f}, socialPosition, palette::secondary);
    Button& secondSocial =
        roundButton(face, "Social Page 2 Button", secondSocialIcon, socialDiameter, {0.f, 1.f},
                    socialPosition + glm::vec2(socialDiameter + socialGap, 0.f), palette::primary);
    firstSocial.gameObject().addComponent<FingertipRow>().setControls(
        {&firstSocial.transform(), &secondSocial.transform()}, true);
    firstSocial.onClick.add<&HomeManager::facebookPageClicked>(&manager);
    secondSocial.onClick.add<&HomeManager::instagramPageClicked>(&manager);
    panelParts.firstSocialButton = &firstSocial;
    panelParts.secondSocialButton = &secondSocial;
}

} // namespace

HomePanel buildHomePanel(Transform& canvas, HomeManager& manager, SoundEffectGate& gate) {
    using namespace ui;
    HomePanel panelParts;
    GameObject& root = createGameObject("Home Panel", &canvas);
    stretch(root.transform());
    panelParts.root = &root;
    Transform& face = root.transform();

    buildTitle(face);
    buildScoreCard(face, panelParts, manager, gate);
    buildPlayButton(face, panelParts, manager);
    buildControlType(face, panelParts, manager);
    buildButtonRow(face, panelParts, manager);
    buildSocialButtons(face, panelParts, manager);
    return panelParts;
}

EraseDialog buildEraseDialog(Transform& canvas, HomeManager& manager, SoundEffectGate& gate) {
    using namespace ui;
    EraseDialog dialog;
    GameObject& root = createGameObject("Erase Dialog", &canvas);
    stretch(root.transform());
    dialog.root = &root;
    shade(root.transform());
    Image& card = panel(root.transform(), "Card", centered({880.f, 760.f}), palette::paper);
    Transform& face = card.transform();
    circle(face, "Badge", at({0.5f, 1.f}, {0.f, 80.f}, {170.f, 170.f}), palette::primary);
    icon(*face.find("Badge"), "Icon", icons::trash, centered({90.f, 90.f}));
    TranslatedText::attach(
        label(face, "Title", eraseTitleText, at({0.5f, 1.f}, {0.f, -105.f}, {800.f, 150.f}), dialogTitleSize),
        "erase.title");
    TranslatedText::attach(label(face, "Body", eraseBodyText, at({0.5f, 1.f}, {0.f, -275.f}, {760.f, 200.f}),
                                 bodySize, palette::ink),
                           "erase.message");
    Button& cancel = button(face, "Cancel", eraseCancelText,
                            at({0.5f, 0.f}, {-200.f, 70.f}, {360.f, buttonHeight}), palette::positive);
    TranslatedText::attach(captionOf(cancel), "erase.cancel");
    cancel.onClick.add<&HomeManager::cancelEraseClicked>(&manager);
    Button& confirm = button(face, "Confirm", eraseConfirmText,
                             at({0.5f, 0.f}, {200.f, 70.f}, {360.f, buttonHeight}), palette::primary);
    TranslatedText::attach(captionOf(confirm), "erase.confirm");
    confirm.onClick.add<&HomeManager::confirmEraseClicked>(&manager);
    dialog.cancel = &cancel;
    dialog.confirm = &confirm;
    attachWindowSounds(root, gate);
    manager.eraseGameDialog = Ref<GameObject>(root);
    root.setActive(false);
    return dialog;
}

} // namespace game
