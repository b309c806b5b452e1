#pragma once
// Texts for a scene that takes them once, as it is built: the run cannot change language while it
// lasts, so its labels and alerts are built in the saved "current_language" straight away instead
// of going through a texts manager's half-second reassignment.

#include <string>
#include <string_view>

namespace game {

// The text of `key` in the saved language; `english` when the resource, the language or the key
// is missing (the scene then still reads, in English). The table is read once per language.
std::string savedLanguageText(std::string_view key, std::string_view english);

} // namespace game
