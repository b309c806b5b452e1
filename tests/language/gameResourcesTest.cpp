// Finding the game's data files by resource path.

#include "game/content/gameResources.hpp"

#include "tests/language/langFixture.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

using game::GameResources;

namespace {

TEST(GameResources, FindsAFileUnderTheAssetsFolderWithOrWithoutItsExtension) {
    // The folder object has to outlive the lookups, which read the file it holds.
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
    // A path that leads out of the folder gives the same empty result as a missing file, so a
    // caller has one failure to handle.
    for (const Case& c : cases)
        EXPECT_EQ(GameResources::locate(c.path).has_value(), c.found) << c.path;
    EXPECT_EQ(GameResources::loadText("language/lang"), "<root/>");
    EXPECT_EQ(GameResources::loadText("language/other"), std::nullopt);
}

TEST(GameResources, TheEnvironmentNamesTheAssetsFolderFirst) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "hopline-assets-env";
    std::filesystem::create_directories(root / "language");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before loadText reads it.
    std::ofstream(root / "language" / "lang.xml") << "<fromEnvironment/>";
    ::setenv("HOPLINE_ASSETS", root.c_str(), 1);
    EXPECT_EQ(GameResources::loadText("language/lang"), "<fromEnvironment/>");
    ::unsetenv("HOPLINE_ASSETS");
    std::filesystem::remove_all(root);
}

TEST(GameResources, WithoutTheEnvironmentTheShippedAssetsAreFoundFromTheBinary) {
    ::unsetenv("HOPLINE_ASSETS");
    // With the variable unset, the lookup has to find the real game's assets, so this test depends
    // on where the binary was built.
    const auto text = GameResources::loadText("language/lang");
    // This must be an ASSERT, because the next check dereferences the optional.
    ASSERT_TRUE(text.has_value()) << "a build folder under the source tree finds assets/";
    EXPECT_NE(text->find("<English>"), std::string::npos);
}

} // namespace
