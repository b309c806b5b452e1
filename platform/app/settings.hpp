#pragma once
// The game's settings: links, service identifiers, the advert provider and its tuning, the
// remote settings address. Each has a built-in default (the table in settings.cpp, documented in
// README.md); a settings file of "key = value" lines overrides them. No identifier or link is
// written anywhere else in the code.

#include "platform/app/options.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SettingKind {
    text,
    flag,         // "true" or "false"
    link,         // empty, or an http:// or https:// address the game may open
    fetchAddress, // empty, or an http://, https:// or file:// address to read from
    samples,      // "0", "2", "4" or "auto" (multisampling)
    renderScale,  // "auto" or a fixed scale of the 3D scene: "1", "0.85", "0.7", "0.5"
};

struct SettingInfo {
    std::string_view key;
    std::string_view defaultValue;
    SettingKind kind;
};

struct SettingsLoadResult;

class Settings {
  public:
    using LoadResult = SettingsLoadResult;

    // Every setting the game knows, with its default.
    static const std::vector<SettingInfo>& known();

    // The value from the file, else the built-in default, else "".
    std::string get(std::string_view key) const;
    // The value from the file, else the built-in default, else `fallback`.
    std::string getOr(std::string_view key, std::string_view fallback) const;
    // A flag setting read as a bool (false when unset and without a default).
    bool getFlag(std::string_view key) const { return get(key) == "true"; }
    // The `antialiasing` setting as a count of samples (0, 2, 4), or -1 for "auto": decided once
    // the renderer is known (none on a software one).
    int antialiasing() const {
        const std::string value = get("antialiasing");
        return value == "0" || value == "2" || value == "4" ? value[0] - '0' : -1;
    }
    // Sets a value as a file line would (tests, the front end); no checks.
    void set(std::string_view key, std::string_view value) { values_[std::string(key)] = std::string(value); }

    // Reads "key = value" lines: blank lines and lines starting with '#' are skipped; the value
    // runs to the end of the line (a '#' inside it is kept, links may carry one). A line without
    // '=', an empty key, a key given twice, or a value of the wrong form is an error.
    // A UTF-8 byte order mark at the start is skipped.
    static LoadResult parse(std::string_view text, const std::string& fileName);
    // Only a regular, readable file of at most maxFileBytes is read; anything else is an error.
    static LoadResult loadFile(const std::filesystem::path& path);
    static constexpr size_t maxFileBytes = 1024 * 1024;
    // The settings for a run: --settings FILE if given (it must exist), else
    // <dataDir>/settings.ini when present, else the built-in defaults.
    static LoadResult loadFor(const Options& options, const std::filesystem::path& dataDir);

    // The settings game code reads; the front end installs the loaded ones before the first scene.
    static const Settings& active();
    static void setActive(Settings settings);

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

struct SettingsLoadResult {
    std::optional<Settings> settings;
    std::string error; // "settings: FILE:LINE: ..." when the file cannot be used
};

} // namespace platform
