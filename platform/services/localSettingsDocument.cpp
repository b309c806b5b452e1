/*
 * Turns the text of a fetched document into a map of settings in one forward pass, keeping no
 * state between calls. A line is cut out, trimmed, split at its first '=' and checked; one that
 * fails is logged with its number and dropped. The caller gets the map, or nullopt when no line
 * passed, so a returned map is never empty.
 */
#include "platform/services/localSettingsDocument.hpp"

#include "platform/core/log.hpp"
#include "platform/core/textUtil.hpp"

#include <algorithm>

namespace platform {
namespace {

bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Compared as unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char
        // and count as below ' '.
        const auto u = static_cast<unsigned char>(c);
        return (u < ' ' && c != '\t') || u == 0x7f;
    });
}

} // namespace

std::optional<LocalSettingsDocument::Values> LocalSettingsDocument::parse(std::string_view text,
                                                                          std::string_view source) {
    // A byte order mark is no part of the first key, as in the settings file.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Values values;
    int lineNumber = 0;
    int skipped = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        // On a last line without a newline this lands one past the size, which ends the loop.
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const size_t equals = line.find('=');
        // Without '=' the whole line becomes the key, and the first test below rejects it. Only
        // the first '=' splits: "a=b=c" gives key "a" and value "b=c".
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? "" : trim(line.substr(equals + 1));
        std::string why;
        if (equals == std::string_view::npos)
            why = "expected 'key = value'";
        else if (!isValidKey(key))
            why = "not a valid key";
        else if (hasControlCharacter(value))
            why = "control characters in the value";
        if (!why.empty()) {
            ++skipped;
            std::string message = "remote settings: ";
            message.append(source);
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "x" + string chains.
            message += ':';
            message += std::to_string(lineNumber);
            message += ": ";
            message += why;
            message += "; line skipped";
            Log::warning(message);
            continue;
        }
        values[std::string(key)] = std::string(value);
    }
    if (values.empty()) {
        std::string message = "remote settings: ";
        message.append(source);
        message += skipped ? ": no valid 'key = value' line; document ignored" : ": empty document; ignored";
        Log::warning(message);
        return std::nullopt;
    }
    return values;
}

} // namespace platform
