#pragma once
// The languages the player can choose, one record each, in the settings dropdown's order. A
// language is its record here and its element in the language resource (assets/language/lang.xml).
// The built-in faces are cut down to the characters of that resource and of the game's sources,
// so a new alphabet's texts and caption bring their glyphs with them.

#include <span>
#include <string_view>

namespace game {

struct Language {
    std::string_view name;    // the saved choice and the resource element's name, in English
    std::string_view caption; // the dropdown's text: the language's own name for itself
};

std::span<const Language> languages();

} // namespace game
