// The language table read from the text resource: entries, decoding, and what a broken resource,
// language or key does.

#include "game/language/languageTable.hpp"
#include "platform/core/log.hpp"
#include "tests/support/langFixture.hpp"

#include <gtest/gtest.h>

using namespace game;
using audioLangTest::ResourceFolder;

namespace {

// Each oddity here backs a check below: the root and entry elements may have any name, a key is
// repeated, one entry has no name, and English appears twice with only the first block read.
constexpr std::string_view resource = R"(<?xml version="1.0" encoding="UTF-8"?>
<anyRootName>
  <English>
    <string name="shop.buy">BUY</string>
    <!-- a comment between entries is not an entry -->
    <s name="home.rate">Rock &amp; Roll &lt;3</s>
    <text name="nested">One <b>bold</b> word</text>
    <string name="dup">first</string>
    <string name="dup">second</string>
    <string>no name</string>
  </English>
  <Russian>
    <string name="shop.buy">КУПИТЬ</string>
  </Russian>
  <English>
    <string name="shop.buy">a later English is never read</string>
  </English>
</anyRootName>
)";

TEST(LanguageTable, ReadsTheEntriesOfTheChosenLanguage) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ResourceFolder folder;
    folder.writeLang(resource);
    // The log is shared by the whole process, so it is emptied to keep earlier messages out of the
    // counts below.
    Log::clear();

    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"English", "shop.buy", "BUY"},
        {"English", "home.rate", "Rock & Roll <3"}, // entities decoded
        {"English", "nested", "One bold word"},     // all the text inside, joined
        {"English", "dup", "first"},                // a repeated key keeps its first text
        {"English", "", "no name"},                 // no "name" is the empty key
        {"Russian", "shop.buy", "КУПИТЬ"},
    };
    for (const Case& c : cases) {
        const LanguageTable lang("language/lang", c.language);
        EXPECT_TRUE(lang.hasLanguage());
        EXPECT_EQ(lang.getString(c.key), c.text) << c.language << " " << c.key;
    }
    // The five keys are shop.buy, home.rate, nested, dup and the empty one; the second dup adds
    // none.
    EXPECT_EQ(LanguageTable("language/lang", "English").strings.size(), 5u) << "the comment is not an entry";
    // A repeated key is worth a warning but is no error, since the first text can still be used.
    EXPECT_EQ(Log::count(LogLevel::error), 0);
    EXPECT_TRUE(Log::contains(LogLevel::warning, "dup"));
}

// The two lookups differ on purpose: getString logs the missing key and returns an empty text,
// while find returns no value, which lets a caller tell a missing entry from an empty one.
TEST(LanguageTable, AMissingKeyGivesAnEmptyTextAndAnError) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ResourceFolder folder;
    folder.writeLang(resource);
    Log::clear();
    const LanguageTable lang("language/lang", "Russian");
    EXPECT_EQ(lang.getString("home.rate"), "");
    EXPECT_TRUE(Log::contains(LogLevel::error, "The specified string does not exist: home.rate"));
    EXPECT_EQ(lang.getString(""), "") << "Russian has no entry without a name";
    EXPECT_EQ(lang.find("home.rate"), std::nullopt);
}

// A size of 1 shows that the table was replaced and not merged: none of the five English entries
// is left beside the Russian one.
TEST(LanguageTable, SetLanguageRebuildsTheTable) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ResourceFolder folder;
    folder.writeLang(resource);
    LanguageTable lang("language/lang", "English");
    lang.setLanguage("Russian");
    EXPECT_EQ(lang.strings.size(), 1u);
    EXPECT_EQ(lang.getString("shop.buy"), "КУПИТЬ");
}

// `levels` elements nested inside one entry of English, `inner` the text at the bottom.
std::string nestedEntry(int levels, const std::string& inner = "deep") {
    // The fixed part adds three levels of its own, the root, the language and the entry with key
    // a. Asking for 2 levels therefore puts the text 5 elements deep.
    std::string text = "<root><English><s name=\"a\">";
    for (int i = 0; i < levels; ++i)
        text += "<b>";
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += "</b>";
    return text + "</s></English></root>";
}

// Each case breaks the resource in one way. The outcome must be the same for all: no language, no
// entries, empty texts and a single error that names the cause.
TEST(LanguageTable, ABrokenResourceOrLanguageLogsOneErrorAndLeavesNoTable) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    const std::string deep = nestedEntry(50'000);
    // Within both limits, yet every element around the text would hold all of it: 3.75 GB.
    const std::string bomb = nestedEntry(250, std::string(15u << 20, 'x'));
    // The padding alone is as long as the limit, so the elements around it push the file just
    // over.
    const std::string huge =
        "<root><English>" + std::string(GameResources::maxTextBytes, ' ') + "</English></root>";
    struct Case {
        const char* name;
        const char* text; // nullptr: no resource file at all
        const char* language;
        const char* error;
    };
    const Case cases[] = {
        {"missing file", nullptr, "English", "could not be loaded: language/lang"},
        {"unclosed element", "<root><English><s name=\"a\">A</s></root>", "English", "not well-formed"},
        {"not XML", "just some text", "English", "not well-formed"},
        {"empty file", "", "English", "not well-formed"},
        {"unknown language", "<root><English/></root>", "Klingon",
         "The specified language does not exist: Klingon"},
        {"nested 50,000 deep", deep.c_str(), "English", "elements nested deeper than 256 levels"},
        {"15 MB of text 250 elements deep", bomb.c_str(), "English", "text nested so deep"},
        {"over 16 MB", huge.c_str(), "English", "lang.xml is over the 16 MB limit"},
    };
    // A new folder for each case keeps one case's file from serving the next, which matters most
    // for the case that writes no file at all.
    for (const Case& c : cases) {
        ResourceFolder folder;
        if (c.text) folder.writeLang(c.text);
        // Cleared right before the table is built, so the count covers the construction and the
        // lookup after it.
        Log::clear();
        const LanguageTable lang("language/lang", c.language);
        EXPECT_FALSE(lang.hasLanguage()) << c.name;
        EXPECT_TRUE(lang.strings.empty()) << c.name;
        EXPECT_EQ(lang.getString("a"), "") << c.name;
        // The count comes after the lookup of a key that is not there. On a table without a
        // language that lookup must stay silent, as the cause has already been logged.
        EXPECT_EQ(Log::count(LogLevel::error), 1) << c.name << ": one error, not one per lookup";
        EXPECT_TRUE(Log::contains(LogLevel::error, c.error)) << c.name;
    }
}

// The depth is the same as in the refused 15 MB case, but the text is short, so that refusal is
// due to depth and size together.
TEST(LanguageTable, NestingWithinTheLimitIsRead) {
    SKIP_UNLESS_THE_BUILD_READS_XML();
    ResourceFolder folder;
    folder.writeLang(nestedEntry(250)); // with root, language and entry: 253 levels
    const LanguageTable lang("language/lang", "English");
    EXPECT_EQ(lang.getString("a"), "deep");
}

} // namespace
