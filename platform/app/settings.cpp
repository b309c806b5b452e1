/*
 * Turns text of key = value lines into a Settings object and answers lookups from it, falling back
 * to a table of built-in defaults. loadFor picks the file, loadFile reads it under type and size
 * limits, and parse checks the lines against the table; the first bad line ends the parse with an
 * error and no settings at all. The result is then handed to setActive, and active returns it to
 * the rest of the program. Until that call active returns an empty object, so lookups give the
 * defaults.
 */
#include "platform/app/settings.hpp"

#include "platform/core/log.hpp"
#include "platform/core/textUtil.hpp"
#include "platform/render/dynamicResolution.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// The defaults are placeholders: real identifiers and addresses are issued for a published game
// and belong in its settings file, not in the code.
const std::vector<SettingInfo> knownSettings = {
    // Links the game opens (rating, the maker's pages, the privacy notice).
    {"store_page_url", "https://example.com/hopline/store", SettingKind::link},
    {"social_page_1_url", "https://example.com/hopline/social-1", SettingKind::link},
    {"social_page_2_url", "https://example.com/hopline/social-2", SettingKind::link},
    {"privacy_policy_url", "https://example.com/hopline/privacy", SettingKind::link},
    // The page a shared run's link opens (the web build's address); in the browser, empty means
    // the page the game runs in.
    {"replay_page_url", "https://example.com/hopline/play/", SettingKind::link},
    // Adverts.
    {"adverts_provider", "house", SettingKind::text},
    {"reduced_motion", "false", SettingKind::flag},
    {"adverts_game_id", "hopline-local", SettingKind::text},
    {"adverts_test_mode", "false", SettingKind::flag},
    {"adverts_never_ready", "", SettingKind::text},
    // Games service.
    {"games_service_fail_signin", "false", SettingKind::flag},
    // The leaderboard server (hopline-server); empty keeps the games service on this device.
    {"games_service_url", "", SettingKind::link},
    {"achievement_novice_rank", "ach_rank_novice", SettingKind::text},
    {"achievement_learner_rank", "ach_rank_learner", SettingKind::text},
    {"achievement_silver_rank", "ach_rank_silver", SettingKind::text},
    {"achievement_master_rank", "ach_rank_master", SettingKind::text},
    {"achievement_gold_rank", "ach_rank_gold", SettingKind::text},
    {"achievement_diamond_rank", "ach_rank_diamond", SettingKind::text},
    {"achievement_platinum_rank", "ach_rank_platinum", SettingKind::text},
    {"achievement_traveller", "ach_rank_traveller", SettingKind::text},
    {"achievement_legend_rank", "ach_rank_legend", SettingKind::text},
    {"achievement_demigod", "ach_rank_demigod", SettingKind::text},
    {"achievement_infinity_king", "ach_rank_infinity_king", SettingKind::text},
    {"achievement_first_timer", "ach_game_over_first_timer", SettingKind::text},
    {"achievement_catching_on", "ach_game_over_catching_on", SettingKind::text},
    {"achievement_die_hard", "ach_game_over_die_hard", SettingKind::text},
    {"achievement_icoin_miner", "ach_icoin_miner", SettingKind::text},
    {"achievement_icoin_merchant", "ach_icoin_merchant", SettingKind::text},
    {"achievement_treasurer", "ach_icoin_treasurer", SettingKind::text},
    {"leaderboard_world_scores_ranking", "board_world_scores", SettingKind::text},
    // Remote settings.
    {"remote_settings_url", "", SettingKind::fetchAddress},
    // Drawing: multisamples per pixel; auto is 4 on a GPU and none on a software renderer.
    {"antialiasing", "auto", SettingKind::samples},
    // Drawing: the 3D scene's resolution; auto lowers it while frames run long (the UI stays sharp).
    {"render_scale", "auto", SettingKind::renderScale},
};

// The pointer leads into the constant table, so it stays good for the whole run; null means the
// key is not in it.
const SettingInfo* findKnown(std::string_view key) {
    auto it = std::find_if(knownSettings.begin(), knownSettings.end(),
                           [&](const SettingInfo& info) { return info.key == key; });
    return it == knownSettings.end() ? nullptr : &*it;
}

// The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 letters, would be
// negative there and count as control characters. With it only 0x00 to 0x20 and 0x7f are refused.
bool hasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool startsWithScheme(std::string_view value, std::initializer_list<std::string_view> schemes) {
    std::string lower(value.substr(0, std::min<size_t>(value.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return std::any_of(schemes.begin(), schemes.end(),
                       [&](std::string_view s) { return lower.starts_with(s); });
}

// Why `value` does not fit `kind`; empty when it does.
std::string checkValue(SettingKind kind, std::string_view value) {
    switch (kind) {
    case SettingKind::text:
        return {};
    // Only these exact spellings pass, since getFlag compares with "true" and would read True or 1
    // as false.
    case SettingKind::flag:
        return value == "true" || value == "false" ? "" : "expects true or false";
    case SettingKind::link:
        if (value.empty()) return {};
        return startsWithScheme(value, {"http://", "https://"}) && !hasSpaceOrControl(value)
                   ? ""
                   : "expects an http:// or https:// address without spaces";
    case SettingKind::fetchAddress:
        if (value.empty()) return {};
        return startsWithScheme(value, {"http://", "https://", "file://"}) && !hasSpaceOrControl(value)
                   ? ""
                   : "expects an http://, https:// or file:// address without spaces";
    // Compared as text, so 04 or 8 is refused; Settings::antialiasing turns the first character
    // into the number and relies on single digits.
    case SettingKind::samples:
        return value == "0" || value == "2" || value == "4" || value == "auto" ? ""
                                                                               : "expects 0, 2, 4 or auto";
    case SettingKind::renderScale:
        return DynamicResolution::validSetting(value) ? "" : "expects auto, 1, 0.85, 0.7 or 0.5";
    }
    return {};
}

Settings*& installed() {
    static Settings* settings = nullptr;
    return settings;
}

} // namespace

const std::vector<SettingInfo>& Settings::known() {
    return knownSettings;
}

std::string Settings::get(std::string_view key) const {
    return getOr(key, "");
}

// A key present in the file wins even with an empty value, so a link can be blanked over its
// default. The fallback counts only for keys outside the table: getOr("antialiasing", "4") with
// nothing set gives auto.
std::string Settings::getOr(std::string_view key, std::string_view fallback) const {
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    if (const SettingInfo* info = findKnown(key)) return std::string(info->defaultValue);
    return std::string(fallback);
}

Settings::LoadResult Settings::parse(std::string_view text, const std::string& fileName) {
    // Editors on some systems start a UTF-8 file with a byte order mark; it is not part of the key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Settings settings;
    std::map<std::string, int, std::less<>> firstLine;
    int lineNumber = 0;
    size_t start = 0;
    // A missing final newline is fine: in "a=1" the line ends at size 3, start becomes 4 and the
    // loop stops. With a newline after it, start 4 equals the size and one extra pass skips an
    // empty line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        auto fail = [&](const std::string& why) {
            return LoadResult{std::nullopt,
                              "settings: " + fileName + ":" + std::to_string(lineNumber) + ": " + why};
        };
        // The first = splits the line, so later ones stay in the value: a link ending in ?a=b
        // keeps its query.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("expected 'key = value'");
        std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        if (!isValidKey(key)) return fail(inQuotes(key) + " is not a valid key");
        if (auto seen = firstLine.find(key); seen != firstLine.end())
            return fail(inQuotes(key) + " is already set on line " + std::to_string(seen->second));
        firstLine.emplace(std::string(key), lineNumber);

        // Only known keys have a kind to check against. An unknown one costs a warning, not the
        // whole file, and get can still return it.
        if (const SettingInfo* info = findKnown(key)) {
            if (std::string why = checkValue(info->kind, value); !why.empty())
                return fail(inQuotes(key) + " " + why);
        } else {
            Log::warning("settings: " + fileName + ":" + std::to_string(lineNumber) + ": unknown key " +
                         inQuotes(key) + " (kept, but nothing reads it)");
        }
        settings.set(key, value);
    }
    return {std::move(settings), {}};
}

Settings::LoadResult Settings::loadFile(const std::filesystem::path& path) {
    const auto refuse = [&](const std::string& why) {
        return LoadResult{std::nullopt, "settings: " + path.string() + ": " + why};
    };
    // Opened without blocking, so a FIFO or a device named as the file cannot stall the start; only
    // a regular file is read, and only up to the limit.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
    // Closes the descriptor on each return below. The error texts are built before it runs, so
    // close cannot change the errno they report.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // name is pointed elsewhere in between.
    if (::fstat(fd, &info) != 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return refuse("cannot read: is a directory");
    if (!S_ISREG(info.st_mode)) return refuse("cannot read: not a regular file");

    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        // Counted from the bytes read rather than the reported size, so a file that grows
        // meanwhile is still stopped. Exactly 1048576 bytes pass; one more is refused before it is
        // appended.
        if (text.size() + static_cast<size_t>(got) > maxFileBytes)
            return refuse("too large to be a settings file (over " +
                          std::to_string(maxFileBytes / (1024 * 1024)) + " MB)");
        text.append(buffer, static_cast<size_t>(got));
    }
    return parse(text, path.string());
}

Settings::LoadResult Settings::loadFor(const Options& options, const std::filesystem::path& dataDir) {
    // A file named by option goes to loadFile without an existence check, so a missing one is an
    // error; a missing settings.ini just means the defaults.
    if (!options.settingsFile.empty()) return loadFile(options.settingsFile);
    std::filesystem::path inDataDir = dataDir / "settings.ini";
    std::error_code ignored;
    if (!dataDir.empty() && std::filesystem::exists(inDataDir, ignored)) return loadFile(inDataDir);
    return {Settings(), {}};
}

const Settings& Settings::active() {
    if (Settings* settings = installed()) return *settings;
    static const Settings defaults;
    return defaults;
}

// The settings move into one static object that later calls overwrite in place: a reference
// obtained from active after the first install shows the new values, while one obtained before it
// stays with the defaults.
void Settings::setActive(Settings settings) {
    static Settings kept;
    kept = std::move(settings);
    installed() = &kept;
}

} // namespace platform
