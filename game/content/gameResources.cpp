#include "game/content/gameResources.hpp"

#include "game/content/embeddedAssets.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace game {
namespace {

std::filesystem::path& rootOverride() {
    // Created on first use; an empty path means that no override is set.
    static std::filesystem::path root;
    return root;
}

// A resource path names a file under the assets folder; anything that could climb out of it
// (an absolute path, "..") is not a resource.
bool isPlainResourcePath(std::string_view resourcePath) {
    const std::filesystem::path path(resourcePath);
    if (resourcePath.empty() || path.is_absolute() || path.has_root_name()) return false;
    // Whole path parts are compared, so "a..b" passes and "a/../b" does not.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

} // namespace

std::optional<std::filesystem::path> GameResources::locateIn(const std::filesystem::path& root,
                                                             std::string_view resourcePath) {
    static constexpr std::array<std::string_view, 3> extensions{"", ".xml", ".txt"};
    for (std::string_view extension : extensions) {
        // The extension is added to the name, so "language/lang" is tried as it stands, then as
        // "language/lang.xml", then as "language/lang.txt".
        std::filesystem::path candidate =
            root / std::filesystem::path(std::string(resourcePath) += extension);
        // With an error code, a failed query counts as no file here instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> GameResources::locate(std::string_view resourcePath) {
    if (!isPlainResourcePath(resourcePath)) return std::nullopt;
    if (!rootOverride().empty()) return locateIn(rootOverride(), resourcePath);
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv("HOPLINE_ASSETS"); fromEnvironment && *fromEnvironment)
        return locateIn(fromEnvironment, resourcePath);
    return std::nullopt;
}

std::optional<std::string_view> GameResources::embedded(std::string_view resourcePath) {
    if (!isPlainResourcePath(resourcePath)) return std::nullopt;
    static constexpr std::array<std::string_view, 3> extensions{"", ".xml", ".txt"};
    for (std::string_view extension : extensions)
        if (const std::string_view* bytes = embeddedAsset(std::string(resourcePath) += extension))
            return *bytes;
    return std::nullopt;
}

std::optional<std::string> GameResources::loadText(std::string_view resourcePath, std::string* whyNot) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    const auto path = locate(resourcePath);
    if (!path) {
        // The built-in copy, unless a test has put its own folder in place of the search.
        if (rootOverride().empty())
            if (auto bytes = embedded(resourcePath)) return std::string(*bytes);
        return fail("no such resource");
    }
    // C's stdio rather than a stream: the browser build then carries no iostreams at all.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path->c_str(), "rb"), &std::fclose);
    if (!file) return fail("cannot open " + path->string());
    // Read in pieces up to the limit: the size the file system reports can be stale or wrong.
    std::string text;
    std::array<char, 64 * 1024> buffer{};
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        if (text.size() + got > maxTextBytes)
            return fail(path->string() + " is over the " + std::to_string(maxTextBytes / (1024 * 1024)) +
                        " MB limit");
        text.append(buffer.data(), got);
    }
    if (std::ferror(file.get())) return fail("cannot read " + path->string());
    return text;
}

void GameResources::setRootOverride(std::filesystem::path root) {
    rootOverride() = std::move(root);
}

platform::FontPaths GameResources::builtInFonts() {
    const auto bytesOf = [](const char* name) {
        const std::string_view* font = embeddedFont(name);
        return font ? std::span(reinterpret_cast<const uint8_t*>(font->data()), font->size())
                    : std::span<const uint8_t>();
    };
    return platform::FontPaths::builtIn(bytesOf("text.ttf"), bytesOf("icons.ttf"));
}

} // namespace game
