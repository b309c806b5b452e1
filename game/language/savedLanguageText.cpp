#include "game/language/savedLanguageText.hpp"

#include "game/content/gameResources.hpp"
#include "game/language/labelTranslator.hpp"
#include "game/language/languageTable.hpp"
#include "game/saves/savedState.hpp"
#include "platform/store/store.hpp"

#include <filesystem>
#include <optional>

namespace game {
namespace {

constexpr const char* firstRunLanguage = "English"; // as the first-run set-up writes it

// A run is built many times in a session; reading and parsing the resource for each of its
// labels would cost more than the labels. Kept per language and per file version, so a player's
// new choice, or a test's own resource, loads afresh.
struct TableSource {
    std::string language;
    std::optional<std::filesystem::path> file;
    std::filesystem::file_time_type written{};
    bool operator==(const TableSource&) const = default;
};

const LanguageTable& tableOf(const std::string& language) {
    static std::optional<TableSource> cachedSource;
    static LanguageTable cachedTable;
    TableSource source{language, GameResources::locate(LabelTranslator::languageResource), {}};
    std::error_code unreadable;
    if (source.file) source.written = std::filesystem::last_write_time(*source.file, unreadable);
    if (cachedSource != source) {
        cachedTable = LanguageTable(LabelTranslator::languageResource, language);
        cachedSource = std::move(source);
    }
    return cachedTable;
}

} // namespace

std::string savedLanguageText(std::string_view key, std::string_view english) {
    std::string language = savedState().language();
    // A store that has not had its first-run values yet has no language: its first-run one.
    if (language.empty()) language = firstRunLanguage;
    const LanguageTable& table = tableOf(language);
    if (std::optional<std::string> text = table.find(key)) return *std::move(text);
    if (table.hasLanguage()) Log::error("The specified string does not exist: " + std::string(key));
    return std::string(english);
}

} // namespace game
