// The test hook's view of the language file as the browser's XML reader gives it, for the web
// suite to compare with the desktop reader's (tests/tools/xmlDump.cpp).
#include "game/content/gameResources.hpp"
#include "game/language/xmlReader.hpp"
#include "game/web/xmlDump.hpp"

#include <emscripten.h>
#include <string_view>

// `path` is the file as the page's assets name it ("/assets/language/lang.xml"): the game's own
// resource of that name is read, as the game reads it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hoplineTestXmlDump(const char* path) {
    static std::string answer;
    std::string_view resource(path);
    if (resource.starts_with("/assets/")) resource.remove_prefix(8);
    if (resource.ends_with(".xml")) resource.remove_suffix(4);
    std::string why;
    const std::optional<std::string> text = game::GameResources::loadText(resource, &why);
    if (!text) return (answer = "error: cannot read " + std::string(path) + ": " + why).c_str();
    const game::XmlParseResult parsed = game::XmlReader::standard().parse(*text);
    answer = parsed.root ? game::xmlDump(*parsed.root) : "error: " + parsed.error;
    return answer.c_str();
}
