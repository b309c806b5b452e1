#include "game/content/gameResources.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {
namespace {

std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path executableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

// A resource path names a file under the assets folder; anything that could climb out of it
// (an absolute path, "..") is not a resource.
bool isPlainResourcePath(std::string_view resourcePath) {
    const std::filesystem::path path(resourcePath);
    if (resourcePath.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

} // namespace

std::optional<std::filesystem::path> GameResources::locateIn(const std::filesystem::path& root,
                                                             std::string_view resourcePath) {
    static constexpr std::array<std::string_view, 3> extensions{"", ".xml", ".txt"};
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate =
            root / std::filesystem::path(std::string(resourcePath) += extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> GameResources::locate(std::string_view resourcePath) {
    if (!isPlainResourcePath(resourcePath)) return std::nullopt;
    if (!rootOverride().empty()) return locateIn(rootOverride(), resourcePath);

    if (const char* fromEnvironment = std::getenv("HOPLINE_ASSETS"); fromEnvironment && *fromEnvironment)
        if (auto found = locateIn(fromEnvironment, resourcePath)) return found;

    std::filesystem::path directory = executableDirectory();
    while (!directory.empty()) {
        if (auto found = locateIn(directory / "assets", resourcePath)) return found;
        std::filesystem::path parent = directory.parent_path();
        if (parent == directory) break;
        directory = std::move(parent);
    }
#ifdef HOPLINE_SOURCE_ASSETS
    // The source tree's assets, for builds that live outside the tree.
    if (auto found = locateIn(HOPLINE_SOURCE_ASSETS, resourcePath)) return found;
#endif
    return std::nullopt;
}

std::optional<std::string> GameResources::loadText(std::string_view resourcePath) {
    const auto path = locate(resourcePath);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

void GameResources::setRootOverride(std::filesystem::path root) {
    rootOverride() = std::move(root);
}

} // namespace game
