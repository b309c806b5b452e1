#pragma once
// Small text helpers shared by the parsers of "key = value" files and by messages that name
// what they refuse, so every file and every message trims, checks and quotes the same way.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// `text` without the spaces, tabs and carriage returns at either end (a line read from a file
// written on another system keeps its '\r'); empty when nothing else is left.
std::string_view trim(std::string_view text);

// A key of a "key = value" line: one or more ASCII letters, digits, '_', '.' or '-'.
bool isValidKey(std::string_view key);

// `text` in single quotes, for messages: 'text'.
std::string inQuotes(std::string_view text);

// `pattern` with each "{}" in turn replaced by the next of `values` (a translated "{} of {}");
// a "{}" with no value left stays as it is.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace platform
