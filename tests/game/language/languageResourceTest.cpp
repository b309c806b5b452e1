// The shipped language resource: every language has every key, and every text can be drawn with
// the game's text face and fits the settings window's labels.

#include "game/content/gameResources.hpp"
#include "game/language/xmlReader.hpp"
#include "game/scenes/rankTable.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/alertBox.hpp"
#include "game/score/alertManager.hpp"
#include "platform/app/storeKeeper.hpp"
#include "platform/render/font.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/support/audioLangScene.hpp"
#include "tests/support/langFixture.hpp"
#include "tests/support/scriptedStore.hpp"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

using namespace audioLangTest;

namespace {

// language -> key -> text, read straight from the shipped file.
std::map<std::string, std::map<std::string, std::string>> shippedTexts() {
    std::map<std::string, std::map<std::string, std::string>> texts;
    const auto resource = GameResources::loadText("language/lang");
    EXPECT_TRUE(resource.has_value()) << "assets/language/lang.xml is found from the test binary";
    // An ASSERT cannot be used in a function that returns a value, so each EXPECT is followed by a
    // plain return. The caller then gets an empty map, and its own checks on the languages fail or
    // find nothing to loop over.
    if (!resource) return texts;
    const XmlParseResult document = XmlReader::standard().parse(*resource);
    EXPECT_TRUE(document.root.has_value()) << document.error;
    if (!document.root) return texts;
    for (const XmlElement& language : document.root->children) {
        // The map entry is made before the children are read, so a language element with no
        // entries still counts as a language here. Two elements with the same name would share one
        // map, and their common keys would be reported as repeats below.
        auto& entries = texts[language.name];
        for (const XmlElement& entry : language.children) {
            const std::string* key = entry.attribute("name");
            EXPECT_NE(key, nullptr) << language.name << " has an entry without a key";
            if (key) {
                // emplace keeps the first text when a key comes twice and returns false in second,
                // which is what fails the check. Assigning with [] would let the later entry
                // replace the earlier one silently.
                EXPECT_TRUE(entries.emplace(*key, entry.text).second) << language.name << " repeats " << *key;
            }
        }
    }
    return texts;
}

// English is the reference: its key set is collected once, and each language the player can choose
// is compared with it. The count at the end turns the check round, from the file back to the
// drop-down.
TEST(LanguageResource, EveryLanguageOfTheDropDownHasEveryKey) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    const auto texts = shippedTexts();
    // This has to stop the test rather than just record a failure, because at("English") below
    // throws when the language is absent.
    ASSERT_TRUE(texts.count("English"));
    std::set<std::string> englishKeys;
    for (const auto& [key, text] : texts.at("English"))
        englishKeys.insert(key);

    for (const std::string& language : settingsLanguages()) {
        ASSERT_TRUE(texts.count(language)) << language;
        std::set<std::string> keys;
        for (const auto& [key, text] : texts.at(language)) {
            keys.insert(key);
            // An entry that is present but empty would pass the comparison of keys, so the text is
            // checked on its own.
            EXPECT_FALSE(text.empty()) << language << " " << key;
        }
        // Comparing whole sets catches both directions: a key the language lacks and a key that
        // English lacks. A failure prints both sets.
        EXPECT_EQ(keys, englishKeys) << language;
    }
    // By now each language of the drop-down is known to be in the file, so a larger count can only
    // come from a language that the drop-down does not list.
    EXPECT_EQ(texts.size(), settingsLanguages().size()) << "a language in the file the player cannot choose";
}

TEST(LanguageResource, EveryTextHasEveryGlyphInTheTextFaceTheGameCarries) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    for (const auto& [language, entries] : shippedTexts()) {
        for (const auto& [key, text] : entries) {
            // missingGlyphs gives back the code points the face cannot draw, so one failed text
            // names its first missing character and not just its key.
            const std::vector<char32_t> missing = font.missingGlyphs(text);
            // The cast makes the code point print as a number, in hexadecimal because of std::hex:
            // a missing é would read U+e9.
            EXPECT_TRUE(missing.empty()) << language << " " << key << ": U+" << std::hex
                                         << (missing.empty() ? 0u : uint32_t(missing.front()));
        }
    }
    // The drop-down's captions come from settingsLanguageCaptions and not from the texts looped
    // over above, so they need a pass of their own.
    for (const std::string& caption : settingsLanguageCaptions())
        EXPECT_TRUE(font.missingGlyphs(caption).empty()) << caption;
}

// The row caption beside the drop-down takes one line; a tile's caption may take its two lines.
// Both at their full size, with nothing shrunk, in every language.
TEST(LanguageResource, TheSettingsLabelsFitAtTheirFullSizeInEveryLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    AudioLangScene scene;
    // The scene supplies the labels with their boxes, faces and sizes, while the texts come from
    // the file. One loaded scene is therefore enough to measure all the languages.
    scene.load();
    const auto texts = shippedTexts();
    std::set<std::string> measured;
    for (const Ref<Text>& labelRef : scene.texts().translatedLabels) {
        const Text* label = labelRef.get();
        const std::string& key = label->getComponent<TranslatedText>()->textKey;
        // rfind with a start position of 0 can match only at the very beginning, so this skips the
        // labels whose key does not start with "settings.".
        if (key.rfind("settings.", 0) != 0) continue;
        // The key is recorded before measuring, so that the last check can tell which labels were
        // really reached.
        measured.insert(key);
        const glm::vec2 box = label->transform().sizeDelta;
        const bool oneLine = key == "settings.language";
        for (const auto& [language, entries] : texts) {
            platform::TextLayoutRequest request;
            // at throws when a language lacks the key, which fails the test instead of measuring
            // an empty text that would fit anywhere.
            request.text = entries.at(key);
            request.face = label->face;
            request.fontSize = label->fontSize;
            // The one-line caption is laid out with no wrapping and a height of 0 in the request.
            // Its real height still counts, because the result is compared with box.y below.
            request.boxSize = oneLine ? glm::vec2(box.x, 0.f) : box;
            request.wrap = !oneLine;
            const platform::TextLayoutResult laid = font.measure(request);
            // A word too long for the line can be split to keep the width within the box, so the
            // size alone would not show it. The broken word is therefore checked separately.
            EXPECT_FALSE(laid.wordBroken) << language << " " << key;
            // The half unit allows for rounding in the layout: a label 200 wide accepts 200.5 but
            // not 201.
            EXPECT_LE(laid.size.x, box.x + 0.5f) << language << " " << key << " is too wide for its label";
            EXPECT_LE(laid.size.y, box.y + 0.5f) << language << " " << key << " is too tall for its label";
        }
    }
    // Without this the test would pass with nothing measured, for example if the keys were renamed
    // or the labels left the scene's list. A new label with a "settings." key must be added to
    // this set.
    EXPECT_EQ(measured, (std::set<std::string>{"settings.sound", "settings.vibration", "settings.lessMotion",
                                               "settings.largerText", "settings.language"}));
}

} // namespace

namespace {

// A UI element's size in canvas units, from its anchors and size up to its canvas (worked out
// from the rect data, so hidden windows count too).
glm::vec2 rectSize(const Transform& rect) {
    // The recursion ends at the first canvas on the way up, whose reference resolution is the size
    // that the children's anchors divide.
    if (rect.getComponent<platform::Canvas>())
        return rect.getComponent<platform::Canvas>()->referenceResolution;
    // A rect with no parent and no canvas counts its parent as zero, which leaves its own
    // sizeDelta as its size.
    const glm::vec2 parentSize = rect.parent() ? rectSize(*rect.parent()) : glm::vec2(0.f);
    // The anchors take a share of the parent and sizeDelta is added to it. In a parent 400 wide,
    // anchors from 0.1 to 0.9 and a sizeDelta of -20 give 400 * 0.8 - 20 = 300. When both anchors
    // are equal, the share is 0 and sizeDelta is the whole size.
    return parentSize * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
}

// Each language gets a game of its own, so no label can keep a text from the language before. The
// labels are taken from the translator's own list and compared with the file.
TEST(LanguageResource, EveryLabelOfTheHomeMenuIsTranslatedInEveryLanguageFromTheFirstFrame) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    const auto texts = shippedTexts();
    for (const std::string& language : settingsLanguages()) {
        testSupport::TestGame game;
        if (!game.engine().hasScene("HomeMenuScene")) GTEST_SKIP() << "no home menu in this build";
        writeFirstRunValues(game.store());
        // The language is saved before the scene loads, because the test is about a menu that
        // starts in it, not one that is switched afterwards.
        game.store().setString(keys::currentLanguage, language);
        game.loadScene("HomeMenuScene");
        game.step(1); // the first frame drawn already speaks the chosen language
        const auto* manager = platform::Engine::current().findObjectOfType<LabelTranslator>();
        if (!manager) GTEST_SKIP() << "the home menu has no texts manager yet";
        for (const Ref<Text>& labelRef : manager->translatedLabels) {
            const Text* label = labelRef.get();
            ASSERT_NE(label, nullptr);
            const auto* property = label->getComponent<TranslatedText>();
            ASSERT_NE(property, nullptr) << label->name();
            const auto& entries = texts.at(language);
            const auto entry = entries.find(property->textKey);
            // The key is looked up with find and not at, so that a missing one is reported with
            // its language and name before entry is used.
            ASSERT_NE(entry, entries.end()) << language << " has no " << property->textKey;
            EXPECT_EQ(label->text, entry->second) << language << " " << property->textKey;
        }
        // A lookup that fails while the scene is built may concern a text outside the translator's
        // list. The log shows it even when all the labels above are right.
        EXPECT_FALSE(game.logged(LogLevel::error, "The specified string does not exist")) << language;
    }
}

// Where the English text fits the label, `translation` fits too: no line runs off the label, and
// wrapped text stays within the label's height.
void expectFitsWhereTheEnglishDoes(platform::Font& font, const Text& label, const std::string& english,
                                   const std::string& translation, const std::string& what) {
    // The box is worked out from the rect data, so a label with stretched anchors is measured at
    // its real size and not at its bare sizeDelta.
    const glm::vec2 box = rectSize(label.transform());
    // A label that wraps is measured at its box's width; one that does not is measured with a
    // width of 0, so its text stays on one line and its full length shows.
    const auto measure = [&](const std::string& text) {
        return font.measure(text, label.fontSize, label.face, label.wrap ? box.x : 0.f);
    };
    // The room is the larger of the box and the English text, taken separately for width and
    // height. In a box of 200 x 40 where the English takes 180 x 60, a translation may take up to
    // 200.5 x 60.5. A text is thus not failed for a height that the English already needs.
    const glm::vec2 room = glm::max(box, measure(english)) + glm::vec2(0.5f);
    const glm::vec2 size = measure(translation);
    EXPECT_LE(size.x, room.x) << what << " runs off its label: \"" << translation << "\" in " << box.x << "x"
                              << box.y << " at " << label.fontSize;
    EXPECT_LE(size.y, room.y) << what << " wraps past its label: \"" << translation << "\" in " << box.x
                              << "x" << box.y << " at " << label.fontSize;
}

// Where the English text fits its label, every translation fits too: no line runs off its label,
// and wrapped text stays within the label's height.
TEST(LanguageResource, EveryTranslationOfTheHomeMenuFitsWhereTheEnglishDoes) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    const auto texts = shippedTexts();
    testSupport::TestGame game;
    if (!game.engine().hasScene("HomeMenuScene")) GTEST_SKIP() << "no home menu in this build";
    // The first-run values are written before the scene loads, so the menu is built from a known
    // store.
    writeFirstRunValues(game.store());
    game.loadScene("HomeMenuScene");
    const auto* manager = platform::Engine::current().findObjectOfType<LabelTranslator>();
    if (!manager) GTEST_SKIP() << "the home menu has no texts manager yet";

    for (const Ref<Text>& labelRef : manager->translatedLabels) {
        const Text* label = labelRef.get();
        ASSERT_NE(label, nullptr);
        const std::string& key = label->getComponent<TranslatedText>()->textKey;
        // The label gives the box, face, size and wrapping, and both texts come from the file. The
        // language the scene was loaded in therefore does not limit which languages are checked.
        for (const auto& [language, entries] : texts)
            expectFitsWhereTheEnglishDoes(font, *label, texts.at("English").at(key), entries.at(key),
                                          language + " " + key);
    }
}

// The rank display takes every rank's key in turn, not only the one it was built with (the run's
// alert shows them too: checked with the run's texts).
TEST(LanguageResource, EveryRankNameFitsTheHomeRankPanel) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    const auto texts = shippedTexts();
    testSupport::TestGame game;
    writeFirstRunValues(game.store());
    game.loadScene("HomeMenuScene");
    // The path is spelled out because the test needs this one label for all the ranks: its box and
    // font stay the same while the text changes.
    const Text& rank = *game.find("Canvas/Home Panel/Score Card/Rank Panel/Rank")->getComponent<Text>();
    // The table's own name for a rank serves as the English measure here, and the translations are
    // found through its textKey. A rank added to the table is checked without any change to this
    // test.
    for (const ranks::Rank& entry : ranks::table)
        for (const auto& [language, entries] : texts)
            expectFitsWhereTheEnglishDoes(font, rank, std::string(entry.name),
                                          entries.at(std::string(entry.textKey)),
                                          language + " " + std::string(entry.textKey) + " (home)");
}

// The engine's own line for a store that cannot write asks the game for its text: it speaks the
// saved language and fits where the English does.
TEST(LanguageResource, TheNotSavingLineSpeaksTheSavedLanguageAndFits) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    const auto texts = shippedTexts();
    for (const std::string& language : settingsLanguages()) {
        SCOPED_TRACE(language);
        testSupport::TestGame game;
        testSupport::ScriptedStore store;
        // The store is put in the state that brings up the notice, which is the object searched
        // for below.
        store.keptForSession = true;
        writeFirstRunValues(store);
        store.setString(keys::currentLanguage, language);
        // The scripted store has to be the active one before the scene loads, and it carries the
        // saved language as well. The values are written to it and not to the game's store, which
        // is not in use while the menu is built.
        platform::Store::setActive(&store);
        game.loadScene("HomeMenuScene");
        const platform::GameObject* notice =
            game.find(std::string(platform::StoreKeeper::noticeObjectName) + "/Text");
        ASSERT_NE(notice, nullptr);
        const Text& line = *notice->getComponent<Text>();
        // The text on screen is compared first, then its fit. A line that stayed in English would
        // pass the fit check in every language.
        EXPECT_EQ(line.text, texts.at(language).at("store.notSaving"));
        expectFitsWhereTheEnglishDoes(font, line, texts.at("English").at("store.notSaving"),
                                      texts.at(language).at("store.notSaving"),
                                      language + " store.notSaving");
        // The local store is destroyed before the game, as it was declared later. Handing the
        // active place back to the game's store keeps the engine from holding a pointer to a
        // destroyed object.
        platform::Store::setActive(&game.store());
    }
}

// The run is built in the saved language: its menus, its offer, the tutorial's cards and the
// alerts speak it, and every text fits where the English does.
TEST(LanguageResource, TheRunSpeaksTheSavedLanguageAndItsTextsFit) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    const auto texts = shippedTexts();
    // Each row pairs a label's path in the scene with the key it must show. Some keys appear
    // twice, such as run.home on the pause and game end menus, because the two labels can have
    // boxes of different sizes.
    const std::pair<const char*, const char*> labels[] = {
        {"Canvas/Swipe Sensor/Swipe Hint", "run.swipeHint"},
        {"Canvas/Pause Menu/Title", "run.paused"},
        {"Canvas/Pause Menu/Resume/Label", "run.resume"},
        {"Canvas/Pause Menu/Home/Label", "run.home"},
        {"Canvas/Game End Menu/Title", "run.gameOver"},
        {"Canvas/Game End Menu/Replay/Label", "run.replay"},
        {"Canvas/Game End Menu/Home/Label", "run.home"},
        {"Canvas/Rating Dialog/Title", "run.ratingQuestion"},
        {"Canvas/Rating Dialog/Rate/Label", "run.rate"},
        {"Canvas/Rating Dialog/Not Now/Label", "run.notNow"},
        {"Canvas/Continuation Menu/Card/Title", "run.continue"},
        {"Canvas/Continuation Menu/Card/Watch Ad To Continue/Caption", "run.watch"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Right/Title", "tutorial.rightTitle"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Right/Body", "tutorial.rightBody"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Right/Close/Label", "tutorial.gotIt"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Left/Title", "tutorial.leftTitle"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Left/Body", "tutorial.leftBody"},
        {"Canvas/Tutorial Menu/Main Panel/Lesson Left/Close/Label", "tutorial.gotIt"},
        {"Canvas/Tutorial Menu/Main Panel/Final Info/Title", "tutorial.finalTitle"},
        {"Canvas/Tutorial Menu/Main Panel/Final Info/Body", "tutorial.finalBody"},
        {"Canvas/Tutorial Menu/Main Panel/Final Info/Close/Label", "tutorial.play"},
    };
    for (const std::string& language : settingsLanguages()) {
        SCOPED_TRACE(language);
        const auto& entries = texts.at(language);
        const auto& english = texts.at("English");
        testSupport::TestGame game;
        writeFirstRunValues(game.store());
        game.store().setString(keys::currentLanguage, language);
        game.loadScene("GameScene");
        for (const auto& [path, key] : labels) {
            const platform::GameObject* object = game.find(path);
            // A renamed or moved object stops the test here with its path, before the label is
            // read through the pointer.
            ASSERT_NE(object, nullptr) << path;
            const Text& label = *object->getComponent<Text>();
            EXPECT_EQ(label.text, entries.at(key)) << path;
            expectFitsWhereTheEnglishDoes(font, label, english.at(key), entries.at(key),
                                          language + " " + key);
        }

        const AlertManager& alerts = *game.engine().findObjectOfType<AlertManager>();
        const Text& alertText = *game.find("Canvas/HUD/Alert Box/Alert Text")->getComponent<Text>();
        // These texts are held by the alert manager and shown in turn in one label, so they cannot
        // be found by path as the others are. Each is paired with the key it should have come
        // from.
        std::vector<std::pair<std::string, std::string>> alertTexts{
            {alerts.highScorePassedText, "run.newBest"},
            {alerts.tutorialStartText, "run.tutorialStart"},
            {alerts.tutorialCompleteText, "run.tutorialComplete"}};
        // The keys are matched by position, so their order must follow startingDistractionTexts. A
        // fifth text would make at(i) throw until its key is added to the array.
        for (size_t i = 0; i < alerts.startingDistractionTexts.size(); ++i)
            alertTexts.emplace_back(
                alerts.startingDistractionTexts[i],
                std::array{"run.startHop", "run.startGo", "run.startEyes", "run.startSharp"}.at(i));
        // The sizes are compared with an ASSERT because the loop below uses one index for both
        // lists and would read past the end of a shorter rankingsNames.
        ASSERT_EQ(alerts.rankingsNames.size(), ranks::table.size());
        for (size_t i = 0; i < ranks::table.size(); ++i)
            alertTexts.emplace_back(alerts.rankingsNames[i], std::string(ranks::table[i].textKey));
        for (const auto& [shown, key] : alertTexts) {
            EXPECT_EQ(shown, entries.at(key)) << key;
            // All the alerts are measured against the one alert label, whichever of them is on
            // screen.
            expectFitsWhereTheEnglishDoes(font, alertText, english.at(key), shown,
                                          language + " " + key + " (alert)");
        }
        EXPECT_FALSE(game.logged(LogLevel::error, "The specified string does not exist")) << language;
    }
}

} // namespace

namespace {

// `text` as `label` draws it in its rect: shrunk to fit if it must, never with a word broken
// in two, and inside the rect.
// Returns whether it is drawn at its full size (the player's text size included).
bool expectDrawnWhole(platform::Font& font, const Text& label, const std::string& text,
                      const std::string& what) {
    const glm::vec2 box = rectSize(label.transform());
    platform::TextLayoutRequest request;
    request.text = text;
    request.face = label.face;
    // The drawn sizes are used instead of fontSize and minFontSize, so the player's text size is
    // part of the request. The layout may shrink the text from the first towards the second until
    // it fits.
    request.fontSize = label.drawnFontSize();
    request.minFontSize = label.drawnMinFontSize();
    request.balanceLines = label.balanceLines;
    request.boxSize = box;
    request.wrap = label.wrap;
    const platform::TextLayoutResult laid = font.measure(request);
    EXPECT_FALSE(laid.wordBroken) << what << ": \"" << text << "\" breaks a word in " << box.x << "x"
                                  << box.y;
    EXPECT_LE(laid.size.x, box.x + 0.5f)
        << what << ": \"" << text << "\" runs off its " << box.x << " wide rect";
    // A rect with no height sets no limit to compare with, so only the width and the unbroken
    // words are checked for it.
    if (box.y > 0.f) {
        EXPECT_LE(laid.size.y, box.y + 0.5f)
            << what << ": \"" << text << "\" takes " << laid.size.y << " of its " << box.y << " high rect";
    }
    // The layout reports the size it settled on. A request for 30 that comes back as 30 returns
    // true, and one that comes back as 27.5 returns false. Shrinking is no failure; the caller
    // just counts it.
    return laid.fontSize >= request.fontSize - 0.01f;
}

} // namespace

// Every label of every scene, in every language, in the rect it is drawn in (hidden windows and
// dialogs too), and every alert and rank name in the alert's box; at the normal text size and at
// the player's larger one, where a label grows as far as its rect lets it.
TEST(LanguageResource, EveryTextOfEveryScreenIsDrawnWholeInItsRectInEveryLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    // The counts are started afresh for each text size, so the two printed lines can be compared.
    for (const bool larger : {false, true}) {
        int labels = 0, grown = 0;
        for (const char* sceneName : {"InitScene", "HomeMenuScene", "GameScene"}) {
            for (const std::string& language : settingsLanguages()) {
                testSupport::TestGame game;
                // A scene that this build lacks is passed over with continue, so that the
                // remaining scenes are still checked; skipping the test would drop them too.
                if (!game.engine().hasScene(sceneName)) continue;
                writeFirstRunValues(game.store());
                game.store().setString(keys::currentLanguage, language);
                // The text size is saved along with the language before the load, and the ASSERT
                // on sizeScale below proves that it took effect. Otherwise the second round could
                // quietly repeat the first.
                game.store().setInt(keys::largerText, larger ? 1 : 0);
                game.loadScene(sceneName);
                game.step(1);
                ASSERT_EQ(Text::sizeScale(), larger ? 1.25f : 1.f);
                const std::string size = larger ? " (larger text)" : "";
                for (platform::GameObject* root : game.engine().rootObjects()) {
                    // The labels are collected from the root objects that carry a canvas, since
                    // rectSize needs a canvas above a label to find its size.
                    if (!root->getComponent<platform::Canvas>()) continue;
                    for (const Text* label : root->getComponentsInChildren<Text>(true)) {
                        // Labels in another face than the text face are left out, and so are empty
                        // ones, which would fit in any rect and swell the counts.
                        if (label->face != platform::FontFace::text || label->text.empty()) continue;
                        ++labels;
                        // The returned bool adds 1 or 0, so grown counts the labels that were not
                        // shrunk.
                        grown += expectDrawnWhole(font, *label, label->text,
                                                  std::string(sceneName) + " " + language + size + " " +
                                                      label->name());
                    }
                }
                // A scene without an alert manager has no alert box to measure in. The alerts are
                // checked for fit but left out of both counts, which are about the labels standing
                // in the scenes.
                if (const auto* alerts = game.engine().findObjectOfType<AlertManager>()) {
                    const Text& box = *game.find("Canvas/HUD/Alert Box/Alert Text")->getComponent<Text>();
                    // This is a copy, so adding the rank names and the single alerts does not
                    // change the manager's own list.
                    std::vector<std::string> shown = alerts->startingDistractionTexts;
                    shown.insert(shown.end(), alerts->rankingsNames.begin(), alerts->rankingsNames.end());
                    for (const std::string& text : {alerts->highScorePassedText, alerts->speedIncreasedText,
                                                    alerts->tutorialStartText, alerts->tutorialCompleteText})
                        shown.push_back(text);
                    for (const std::string& text : shown)
                        expectDrawnWhole(font, box, text, language + size + " alert");
                }
            }
        }
        // The share of labels at full size is printed for information and not checked. A label
        // that had to shrink has already passed if it is whole and inside its rect.
        std::printf("text size %.2f: %d of %d labels drawn at their full size\n", larger ? 1.25 : 1.0, grown,
                    labels);
    }
}

namespace {

// An alert bounces its text while its pill stays put: at every frame of a flash in and out, in
// every language, the text as drawn lies inside the pill.
TEST(LanguageResource, AnAlertsTextStaysInsideItsPillThroughItsWholeAnimationInEveryLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(platform::FontPaths::defaults(), false));
    for (const std::string& language : settingsLanguages()) {
        SCOPED_TRACE(language);
        testSupport::TestGame game;
        writeFirstRunValues(game.store());
        game.store().setString(keys::currentLanguage, language);
        game.loadScene("GameScene");
        game.step(1);
        const auto& alerts = *game.engine().findObjectOfType<AlertManager>();
        platform::GameObject& pill = *game.find("Canvas/HUD/Alert Box");
        auto& box = *pill.getComponent<AlertBox>();
        Text& label = *game.find("Canvas/HUD/Alert Box/Alert Text")->getComponent<Text>();
        // The pill's sizeDelta is taken as its size and read once, since the pill stays put while
        // its text moves.
        const glm::vec2 pillSize = pill.transform().sizeDelta;
        std::vector<std::string> shown{alerts.highScorePassedText, alerts.speedIncreasedText,
                                       alerts.tutorialCompleteText};
        shown.insert(shown.end(), alerts.startingDistractionTexts.begin(),
                     alerts.startingDistractionTexts.end());
        for (const std::string& text : shown) {
            platform::TextLayoutRequest request;
            request.text = text;
            request.face = label.face;
            request.fontSize = label.fontSize;
            request.minFontSize = label.minFontSize;
            request.boxSize = rectSize(label.transform());
            request.wrap = label.wrap;
            // This is the size of the text after any shrinking, so the heights below follow the
            // drawn text and not the label's rect.
            const glm::vec2 ink = font.measure(request).size;
            // The width is checked once per text, because the frames below follow only the
            // vertical position.
            EXPECT_LE(ink.x, pillSize.x) << text;
            label.text = text;
            // The pill is made active again for each text, as the flash out of the text before may
            // have left it inactive, and the frame loop runs only while it is active.
            pill.setActive(true);
            for (int flash = 0; flash < 3; ++flash) { // the later flashes start where the earlier ones left
                // Two flashes in are followed by one out. The second starts from the position the
                // first one reached, which would show an offset that adds up from flash to flash.
                flash == 2 ? box.flashOut() : box.flashIn();
                // The starting values lie far outside any real position, so the first frame
                // replaces both.
                float lowest = 1e9f, highest = -1e9f;
                // The loop ends when the pill switches itself off, or after 90 frames for a flash
                // that leaves it showing.
                for (int frame = 0; frame < 90 && pill.activeSelf(); ++frame) {
                    game.step();
                    const float y = label.transform().anchoredPosition.y;
                    // The text is taken to reach half its height above and below its position, and
                    // the pill half its own height around 0. In a pill 120 high, a text 50 high
                    // may move between -35 and 35.
                    lowest = std::min(lowest, y - ink.y / 2.f);
                    highest = std::max(highest, y + ink.y / 2.f);
                }
                EXPECT_GE(lowest, -pillSize.y / 2.f) << "\"" << text << "\" drops out of the pill";
                EXPECT_LE(highest, pillSize.y / 2.f) << "\"" << text << "\" rises out of the pill";
            }
        }
    }
}

} // namespace

// The privacy notice says where scores go: on this device alone, or to the online leaderboard
// too when one is configured. Either text fits the notice's body in every language.
TEST(LanguageResource, ThePrivacyNoticeSaysWhereScoresGoAndFitsInEveryLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    platform::Font font;
    ASSERT_TRUE(font.load(GameResources::builtInFonts(), false));
    const auto texts = shippedTexts();
    for (const std::string url : {"", "http://127.0.0.1:8787"}) {
        testSupport::TestGame game;
        // The setting is made before the scene loads, so the notice is built with it; each value
        // gets a new game for the same reason.
        game.setSetting("games_service_url", url);
        game.loadScene(game::initSceneName);
        game.step();
        const platform::GameObject* object = game.find("Privacy Canvas/Privacy Window/Inner Panel/Body");
        ASSERT_NE(object, nullptr);
        const Text* body = object->getComponent<Text>();
        ASSERT_NE(body, nullptr);
        const std::string key = body->getComponent<TranslatedText>()->textKey;
        // The key is checked before the fit, so that the text measured below is the one this
        // configuration really shows.
        EXPECT_EQ(key, url.empty() ? "privacy.message" : "privacy.messageOnline");
        const glm::vec2 box = rectSize(body->transform());
        for (const auto& [language, entries] : texts) {
            // The texts are wrapped at the body's width and measured at its full font size, with
            // no shrinking. A translation that is too long therefore shows up as too tall.
            const glm::vec2 size = font.measure(entries.at(key), body->fontSize, body->face, box.x);
            EXPECT_LE(size.x, box.x + 0.5f) << language << " " << key << " runs off the notice";
            EXPECT_LE(size.y, box.y + 0.5f) << language << " " << key << " wraps past the notice";
        }
    }
}
