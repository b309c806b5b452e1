/*
 * Rewrites a page address's query as a command line and lets parseCommandLine judge the values.
 * optionsFromAddress cuts the text at each '&', decodes each name and looks it up in pageOptions;
 * known ones become words, the rest go to passedOver. If the parser reports an error, the options
 * keep their defaults.
 */
#include "platform/app/addressOptions.hpp"

#include <algorithm>

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' not followed by two hex digits stays as it is, as browsers leave it.
std::string decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
            out.push_back(static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool isPageOption(std::string_view name) {
    return std::find(pageOptions.begin(), pageOptions.end(), name) != pageOptions.end();
}

} // namespace

AddressOptions optionsFromAddress(std::string_view query) {
    AddressOptions result;
    std::vector<std::string> words{"hopline"};
    size_t at = 0;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string_view::npos) end = query.size();
        // Cut before decoding, so an encoded '&' or '=' (%26, %3D) stays inside its value.
        const std::string_view pair = query.substr(at, end - at);
        at = end + 1;
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        std::string name = decoded(pair.substr(0, equals));
        if (!isPageOption(name)) {
            result.passedOver.push_back(std::move(name));
            continue;
        }
        words.push_back(name == "replay" ? "--replay-data" : "--" + name);
        // "seed=" still adds an empty word, while a bare "autoplay" adds none.
        if (equals != std::string_view::npos) words.push_back(decoded(pair.substr(equals + 1)));
    }
    std::vector<const char*> argv;
    // Pointers are taken only once words is complete, since a growing vector moves its strings.
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    CommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    result.error = std::move(parsed.error);
    if (result.error.empty()) result.options = std::move(parsed.options);
    return result;
}

} // namespace platform
