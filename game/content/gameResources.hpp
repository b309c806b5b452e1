#pragma once
// The game's data files ("language/lang" and the like), found by a resource path without an
// extension. The binary carries a copy of the assets folder (embeddedAssets.hpp), so it runs from
// wherever it is installed or built; a folder named by the HOPLINE_ASSETS environment variable
// is read first, so a translator can try a text without rebuilding. Tests put their own folder in
// place of both with setRootOverride.

#include "platform/render/font.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class GameResources {
  public:
    // A larger file is refused rather than read whole.
    static constexpr size_t maxTextBytes = 16 * 1024 * 1024;

    // The file of `resourcePath` ("language/lang" -> ".../assets/language/lang.xml") in the
    // HOPLINE_ASSETS or test folder, tried with no extension, ".xml" and ".txt"; empty when there
    // is none (the built-in copy is then used).
    static std::optional<std::filesystem::path> locate(std::string_view resourcePath);
    // The built-in copy of `resourcePath`, tried with the same extensions.
    static std::optional<std::string_view> embedded(std::string_view resourcePath);
    // The whole resource as text: the file found by locate(), else the built-in copy; empty (with
    // the reason in `whyNot`) when it is missing, unreadable or over maxTextBytes.
    static std::optional<std::string> loadText(std::string_view resourcePath, std::string* whyNot = nullptr);

    // The text and icon faces the binary carries (for a face it has none of, the system's).
    static platform::FontPaths builtInFonts();

    // Replaces the search with one folder (an empty path restores the normal search).
    static void setRootOverride(std::filesystem::path root);

  private:
    static std::optional<std::filesystem::path> locateIn(const std::filesystem::path& root,
                                                         std::string_view resourcePath);
};

} // namespace game
