#pragma once
// The languages the player can choose, one record each, in the settings dropdown's order. A
// language is its record here and its element in the language resource (assets/language/lang.xml),
// which the built-in faces are cut down to: a text in a new alphabet brings its glyphs with it.

#include <span>
#include <string_view>

namespace game {

struct Language {
    std::string_view name;    // the saved choice and the resource element's name, in English
    std::string_view caption; // the dropdown's text: the language's own name for itself
};

std::span<const Language> languages();

} // namespace game
