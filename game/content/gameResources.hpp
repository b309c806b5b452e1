#pragma once
// The game's data files ("language/lang" and the like), found by a resource path without an
// extension. The desktop build runs from many places (an installed copy, a build folder inside
// the source tree, a test binary), so the assets folder is looked for in turn:
//   1. the folder named by the HOPLINE_ASSETS environment variable,
//   2. "assets" next to the executable or in any folder above it (a build folder under the
//      source tree finds the tree's own assets/),
//   3. the source tree's assets folder when the build names it (HOPLINE_SOURCE_ASSETS).
// Tests point it at their own folder with setRootOverride.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GameResources {
  public:
    // The file of `resourcePath` ("language/lang" -> ".../assets/language/lang.xml"), tried with
    // no extension, ".xml" and ".txt"; empty when none exists.
    static std::optional<std::filesystem::path> locate(std::string_view resourcePath);
    // The whole file as text; empty when it is missing or unreadable.
    static std::optional<std::string> loadText(std::string_view resourcePath);

    // Replaces the search with one folder (an empty path restores the normal search).
    static void setRootOverride(std::filesystem::path root);

  private:
    static std::optional<std::filesystem::path> locateIn(const std::filesystem::path& root,
                                                         std::string_view resourcePath);
};

} // namespace game
