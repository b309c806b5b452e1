#include "game/language/languageTable.hpp"

#include "game/content/gameResources.hpp"
#include "platform/core/log.hpp"

#include <utility>

namespace game {

LanguageTable::LanguageTable(std::string path, std::string language, const XmlReader& reader)
    : path_(std::move(path)), reader_(&reader) {
    tAsset = GameResources::loadText(path_, &loadError_);
    setLanguage(language);
}

void LanguageTable::setLanguage(std::string_view language) {
    strings.clear();
    hasLanguage_ = false;
    if (!tAsset) {
        Log::error("The text resource could not be loaded: " + path_ + " (" + loadError_ + ")");
        return;
    }
    if (!reader_ || !reader_->available()) {
        // A build set up without the reader: say so once, not at every scene.
        static bool told = false;
        if (!std::exchange(told, true))
            Log::warning("This build reads no XML; the labels keep their English texts");
        return;
    }
    const XmlParseResult document = reader_->parse(*tAsset);
    if (!document.root) {
        Log::error("The text resource " + path_ + " is not well-formed XML: " + document.error);
        return;
    }
    const XmlElement* entries = nullptr;
    for (const XmlElement& child : document.root->children) {
        if (child.name == language) {
            entries = &child;
            break;
        }
    }
    if (!entries) {
        Log::error("The specified language does not exist: " + std::string(language));
        return;
    }
    hasLanguage_ = true;
    for (const XmlElement& entry : entries->children) {
        const std::string* key = entry.attribute("name");
        // A repeated key keeps its first text rather than failing the whole language.
        if (!strings.emplace(key ? *key : std::string(), entry.text).second)
            Log::warning("The text key appears twice in " + std::string(language) + ": " + (key ? *key : ""));
    }
}

std::optional<std::string> LanguageTable::find(std::string_view name) const {
    const auto found = strings.find(std::string(name));
    if (found == strings.end()) return std::nullopt;
    return found->second;
}

std::string LanguageTable::getString(std::string_view name) const {
    if (auto text = find(name)) return *std::move(text);
    // Without a usable resource the load has already said so once; one error per label would
    // only bury it.
    if (hasLanguage_) Log::error("The specified string does not exist: " + std::string(name));
    return {};
}

} // namespace game
