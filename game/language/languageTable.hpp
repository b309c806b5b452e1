#pragma once
// One language of the text resource as a table from text key to text. The resource is an XML
// document whose root holds one element per language (named as the language); each child of a
// language element is one entry: its "name" attribute is the key, its text the text.
//
// A missing or malformed resource, or a language it does not hold, logs one error and leaves the
// table empty and unusable (`hasLanguage()` false): the labels then keep the texts they were built
// with instead of going blank. A key missing from a usable table gives "" and its own error.

#include "game/language/xmlReader.hpp"
#include "game/prelude.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class LanguageTable {
  public:
    // An empty table (before the first load).
    LanguageTable() = default;
    // Loads the resource at `path` and builds the table of `language`.
    LanguageTable(std::string path, std::string language, const XmlReader& reader = XmlReader::standard());

    // The loaded resource text; empty when it could not be loaded.
    std::optional<std::string> tAsset;
    std::unordered_map<std::string, std::string> strings;

    // Rebuilds strings for `language` from the loaded resource.
    void setLanguage(std::string_view language);
    // The text of `name`; "" with an error logged when the language has no such entry.
    std::string getString(std::string_view name) const;
    // The text of `name` when the table has it, without logging.
    std::optional<std::string> find(std::string_view name) const;

    // True when the resource was readable and held the language asked for.
    bool hasLanguage() const { return hasLanguage_; }

  private:
    std::string path_;
    std::string loadError_; // why tAsset is empty
    const XmlReader* reader_ = nullptr;
    bool hasLanguage_ = false;
};

} // namespace game
