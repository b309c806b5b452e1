// Prints an XML file's tree as the desktop's reader (pugixml) gives it, in the form of
// game/web/xmlDump.hpp: the web suite compares it with the browser reader's tree of the same file.
// Usage: xml_dump FILE
#include "game/web/xmlDump.hpp"

#include "game/language/xmlReader.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: xml_dump FILE\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "xml_dump: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const game::XmlParseResult parsed = game::XmlReader::standard().parse(text.str());
    if (!parsed.root) {
        std::cout << "error: " << parsed.error;
        return 1;
    }
    std::cout << game::xmlDump(*parsed.root);
    return 0;
}
