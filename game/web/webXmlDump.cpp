// The test hook's view of the language file as the browser's XML reader gives it, for the web
// suite to compare with the desktop reader's (tests/tools/xmlDump.cpp).
#include "game/language/xmlReader.hpp"
#include "game/web/xmlDump.hpp"

#include <emscripten.h>
#include <fstream>
#include <sstream>

extern "C" EMSCRIPTEN_KEEPALIVE const char* hoplineTestXmlDump(const char* path) {
    static std::string answer;
    std::ifstream file(path, std::ios::binary);
    if (!file) return (answer = std::string("error: cannot read ") + path).c_str();
    std::ostringstream text;
    text << file.rdbuf();
    const game::XmlParseResult parsed = game::XmlReader::standard().parse(text.str());
    answer = parsed.root ? game::xmlDump(*parsed.root) : "error: " + parsed.error;
    return answer.c_str();
}
