// Settings files: built-in defaults, overrides, and one clear line for a malformed file.

#include "platform/app/settings.hpp"

#include "platform/core/log.hpp"
#include "tests/support/tempDir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

TEST(Settings, DefaultsCoverEveryKnownKey) {
    Settings defaults;
    EXPECT_EQ(defaults.get("adverts_provider"), "house");
    EXPECT_EQ(defaults.get("remote_settings_url"), "");
    EXPECT_FALSE(defaults.getFlag("adverts_test_mode"));
    EXPECT_EQ(defaults.get("leaderboard_world_scores_ranking"), "board_world_scores");
    // The fallback counts only where no value exists: not_a_setting has no default, so it yields
    // "fallback", while adverts_provider keeps its built-in "house".
    EXPECT_EQ(defaults.getOr("not_a_setting", "fallback"), "fallback");
    EXPECT_EQ(defaults.getOr("adverts_provider", "fallback"), "house");
    int achievements = 0;
    for (const SettingInfo& info : Settings::known())
        if (std::string_view(info.key).starts_with("achievement_")) ++achievements;
    // Pins the size of the built-in table, so adding or dropping an achievement_ key must be
    // matched by a change to this number.
    EXPECT_EQ(achievements, 17); // 11 ranks, 3 game-over counts, 3 iCoin holdings
}

TEST(Settings, AFileOverridesDefaults) {
    // The log is shared by the whole process. Without clearing it, a message left by another test
    // could satisfy the warning check at the end.
    Log::clear();
    auto result = Settings::parse("# links\n"
                                  "\n"
                                  "store_page_url = https://example.org/app#reviews\n"
                                  "  adverts_test_mode=true  \r\n"
                                  "adverts_never_ready = video,rewardedVideo\n"
                                  "remote_settings_url = file:///tmp/remote.txt\n"
                                  "social_page_1_url =\n"
                                  "custom.tuning = 3\n",
                                  "s.ini");
    ASSERT_TRUE(result.settings) << result.error;
    const Settings& s = *result.settings;
    // The '#' inside the value must survive; cutting it off as a comment would lose the page
    // fragment.
    EXPECT_EQ(s.get("store_page_url"), "https://example.org/app#reviews");
    EXPECT_TRUE(s.getFlag("adverts_test_mode"));
    EXPECT_EQ(s.get("adverts_never_ready"), "video,rewardedVideo");
    EXPECT_EQ(s.get("remote_settings_url"), "file:///tmp/remote.txt");
    EXPECT_EQ(s.get("social_page_1_url"), "");
    // An unknown key is no error: its value is stored and can be read back, and only a warning is
    // logged.
    EXPECT_EQ(s.get("custom.tuning"), "3");
    EXPECT_TRUE(Log::contains(LogLevel::warning, "s.ini:8: unknown key 'custom.tuning'"));
}

TEST(Settings, MalformedFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"adverts_provider = house\njust words\n", "settings: s.ini:2: expected 'key = value'"},
        {"= value\n", "settings: s.ini:1: '' is not a valid key"},
        {"bad key = 1\n", "settings: s.ini:1: 'bad key' is not a valid key"},
        {"adverts_test_mode = yes\n", "settings: s.ini:1: 'adverts_test_mode' expects true or false"},
        {"\n\nstore_page_url = javascript:alert(1)\n", "settings: s.ini:3: 'store_page_url' expects an http"},
        {"privacy_policy_url = https://a b\n", "settings: s.ini:1: 'privacy_policy_url' expects an http"},
        {"remote_settings_url = ftp://host/x\n", "settings: s.ini:1: 'remote_settings_url' expects an http"},
        {"antialiasing = 8\n", "settings: s.ini:1: 'antialiasing' expects 0, 2, 4 or auto"},
        {"render_scale = 0.6\n", "settings: s.ini:1: 'render_scale' expects auto, 1, 0.85, 0.7 or 0.5"},
        {"adverts_game_id = a\nadverts_game_id = b\n",
         "settings: s.ini:2: 'adverts_game_id' is already set on line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = Settings::parse(c.text, "s.ini");
        EXPECT_FALSE(result.settings);
        EXPECT_TRUE(result.error.starts_with(c.error)) << result.error;
        // The texts contain line breaks, so this catches a message that quotes its input raw and
        // spills over one line.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

// The steps build on each other in one directory: no file, then the data directory's file, then a
// file named in the options as well. Files written earlier stay in place, which is what makes the
// later checks prove precedence.
TEST(Settings, LoadForPicksTheGivenFileThenTheDataDirectoryFile) {
    TempDir dir;
    Options options;
    // A data directory without settings.ini is normal and gives the defaults, unlike a missing
    // file that was named in the options.
    auto none = Settings::loadFor(options, dir.path());
    ASSERT_TRUE(none.settings);
    EXPECT_EQ(none.settings->get("adverts_game_id"), "hopline-local");

    writeBytes(dir / "settings.ini", "adverts_game_id = from-data-dir\n");
    EXPECT_EQ(Settings::loadFor(options, dir.path()).settings->get("adverts_game_id"), "from-data-dir");

    writeBytes(dir / "other.ini", "adverts_game_id = from-flag\n");
    options.settingsFile = dir / "other.ini";
    EXPECT_EQ(Settings::loadFor(options, dir.path()).settings->get("adverts_game_id"), "from-flag");

    // A valid settings.ini still lies in the data directory here, so the failure shows that a
    // named file is never silently replaced by it.
    options.settingsFile = dir / "missing.ini";
    auto missing = Settings::loadFor(options, dir.path());
    EXPECT_FALSE(missing.settings);
    EXPECT_NE(missing.error.find("missing.ini: cannot read"), std::string::npos) << missing.error;

    writeBytes(dir / "settings.ini", "broken\n");
    // With the path cleared, the data directory's file is looked up again. It is now malformed,
    // and that must surface as an error instead of falling back to the defaults.
    options.settingsFile.clear();
    EXPECT_NE(Settings::loadFor(options, dir.path()).error.find("settings.ini:1:"), std::string::npos);
}

TEST(Settings, AByteOrderMarkAtTheStartIsSkipped) {
    TempDir dir;
    // The literal is split after the mark because a hex escape swallows every hex digit that
    // follows, and the 'a' and 'd' of the key would count as such. The same goes for the 'b' in
    // the second text.
    writeBytes(dir / "settings.ini", "\xEF\xBB\xBF"
                                     "adverts_game_id = after-mark\n");
    auto result = Settings::loadFile(dir / "settings.ini");
    ASSERT_TRUE(result.settings) << result.error;
    EXPECT_EQ(result.settings->get("adverts_game_id"), "after-mark");
    // Only at the start: elsewhere the bytes are part of what they stand in.
    EXPECT_FALSE(Settings::parse("a = 1\n\xEF\xBB\xBF"
                                 "b = 2\n",
                                 "s.ini")
                     .settings);
}

// What is not a small regular file is refused with one line (the start exits 2 on it), never read
// as empty and never waited on.
TEST(Settings, AFileThatIsNotASmallRegularFileIsRefusedWithOneLine) {
    TempDir dir;
    // Nobody ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    // The content is valid, a long comment and a known key, so only its size can get it refused.
    writeBytes(dir / "huge.ini", std::string(Settings::maxFileBytes, '#') + "\nadverts_game_id = x\n");
    // One byte less plus the newline makes exactly maxFileBytes, which must still be accepted: the
    // limit is inclusive.
    writeBytes(dir / "limit.ini", std::string(Settings::maxFileBytes - 1, '#') + "\n");
    struct Case {
        std::filesystem::path file;
        const char* error; // empty: the file is read
    };
    // /proc/self/mem looks like a regular file but fails on the first read, so it reaches the read
    // error that the type check cannot catch. /dev/zero would never come to an end if it were
    // read.
    const Case cases[] = {
        {dir / "fifo.ini", "cannot read: not a regular file"},
        {"/dev/zero", "cannot read: not a regular file"},
        {"/proc/self/mem", "cannot read: Input/output error"},
        {dir.path(), "cannot read: is a directory"},
        {dir / "huge.ini", "too large to be a settings file (over 1 MB)"},
        {dir / "limit.ini", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Options options;
        options.settingsFile = c.file;
        auto result = Settings::loadFor(options, dir.path());
        if (!*c.error) {
            EXPECT_TRUE(result.settings) << result.error;
            continue;
        }
        EXPECT_FALSE(result.settings);
        EXPECT_EQ(result.error, "settings: " + c.file.string() + ": " + c.error);
    }
}

TEST(Settings, ActiveSettingsAreTheDefaultsUntilInstalled) {
    // Must run before setActive(), because the installed settings are shared by the process and
    // replace the defaults for later readers.
    EXPECT_EQ(Settings::active().get("adverts_provider"), "house");
    Settings mine;
    mine.set("adverts_provider", "none");
    Settings::setActive(mine);
    EXPECT_EQ(Settings::active().get("adverts_provider"), "none");
}

} // namespace
