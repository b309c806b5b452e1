// Finding the game's data files by resource path.

#include "game/content/gameResources.hpp"

#include "tests/support/langFixture.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>

using game::GameResources;

namespace {

TEST(GameResources, FindsAFileUnderTheAssetsFolderWithOrWithoutItsExtension) {
    audioLangTest::ResourceFolder folder;
    folder.writeLang("<root/>");
    struct Case {
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {"language/lang", true},     // ".xml" added
        {"language/lang.xml", true}, // given whole
        {"language/other", false},
        {"../language/lang", false}, // nothing outside the assets folder
        {"language/../../etc/passwd", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameResources::locate(c.path).has_value(), c.found) << c.path;
    EXPECT_EQ(GameResources::loadText("language/lang"), "<root/>");
    EXPECT_EQ(GameResources::loadText("language/other"), std::nullopt);
}

TEST(GameResources, TheEnvironmentNamesTheAssetsFolderFirst) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "hopline-assets-env";
    std::filesystem::create_directories(root / "language");
    std::ofstream(root / "language" / "lang.xml") << "<fromEnvironment/>";
    ::setenv("HOPLINE_ASSETS", root.c_str(), 1);
    EXPECT_EQ(GameResources::loadText("language/lang"), "<fromEnvironment/>");
    // A file the folder does not hold still comes from the binary.
    std::filesystem::remove(root / "language" / "lang.xml");
    EXPECT_EQ(GameResources::loadText("language/lang"), GameResources::embedded("language/lang"));
    ::unsetenv("HOPLINE_ASSETS");
    std::filesystem::remove_all(root);
}

// The binary carries the shipped assets, so it needs no folder beside it: the copy is the
// source tree's file byte for byte, wherever the build directory is.
TEST(GameResources, TheShippedAssetsAreBuiltIntoTheBinary) {
    ::unsetenv("HOPLINE_ASSETS");
    EXPECT_EQ(GameResources::locate("language/lang"), std::nullopt) << "no folder is searched";
    const auto text = GameResources::loadText("language/lang");
    ASSERT_TRUE(text.has_value());
    std::ifstream source(HOPLINE_TEST_SOURCE_ASSETS "/language/lang.xml", std::ios::binary);
    ASSERT_TRUE(source) << "the test reads the source tree's copy to compare";
    const std::string shipped{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    EXPECT_EQ(*text, shipped);
    EXPECT_EQ(GameResources::embedded("language/lang.xml"), GameResources::embedded("language/lang"));
    EXPECT_EQ(GameResources::embedded("language/other"), std::nullopt);
    EXPECT_EQ(GameResources::embedded("../assets/language/lang.xml"), std::nullopt);
}

} // namespace
