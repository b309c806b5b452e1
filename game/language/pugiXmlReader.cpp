#include "game/language/pugiXmlReader.hpp"

// The build defines HOPLINE_HAS_PUGIXML where it links pugixml; without it (a build not yet set up
// for the library) the reader is unavailable, the labels keep their English texts, and the game
// still links.
#if defined(HOPLINE_HAS_PUGIXML) && __has_include(<pugixml.hpp>)
#include <pugixml.hpp>
#define HOPLINE_READS_XML 1
#endif

#include <cstring>

namespace game {

#ifdef HOPLINE_READS_XML
namespace {

// Far deeper than any language file goes. The conversion below, and the element tree's own
// copies and destruction, take one stack frame per level: a deeper document is refused before
// it is converted instead of overflowing the stack.
constexpr int maxElementDepth = 256;

// Every element holds all the text below it, so a piece of text is held once for each element
// around it: a long text deep down costs its length times its depth. A document whose tree would
// hold more than this many bytes per byte of the document (plus a floor for small ones) is
// refused before it is converted: a real language file holds each text two or three times.
constexpr size_t maxTextCopiesPerByte = 8;
constexpr size_t textFloorBytes = size_t(1) << 20;

// pugixml walks the tree without recursion.
class TreeCheck final : public pugi::xml_tree_walker {
  public:
    bool tooDeep = false;
    size_t textBytes = 0; // held by the converted tree, every copy counted
    size_t textLimit = 0;
    bool tooMuchText() const { return textBytes > textLimit; }
    bool for_each(pugi::xml_node& node) override {
        // depth() is 0 for the root's children: they are at level 2.
        if (node.type() == pugi::node_element && depth() + 2 > maxElementDepth) tooDeep = true;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            textBytes += std::strlen(node.value()) * static_cast<size_t>(depth() + 1);
        return !tooDeep && !tooMuchText();
    }
};

// One pass, children first: an element's text is its own pieces and its children's texts, each
// made once, so the work is the size of the tree it makes.
XmlElement convert(const pugi::xml_node& node) {
    XmlElement element;
    element.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes())
        element.attributes.emplace_back(attribute.name(), attribute.value());
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            element.text += child.value();
        } else if (child.type() == pugi::node_element) {
            element.children.push_back(convert(child));
            element.text += element.children.back().text;
        }
    }
    return element;
}

} // namespace

XmlParseResult PugiXmlReader::parse(std::string_view text) const {
    pugi::xml_document document;
    // The default options: entities decoded, whitespace-only text dropped, comments skipped.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!parsed) {
        return {std::nullopt,
                std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset)};
    }
    pugi::xml_node root = document.document_element();
    if (!root) return {std::nullopt, "no root element"};
    TreeCheck check;
    check.textLimit = textFloorBytes + maxTextCopiesPerByte * text.size();
    root.traverse(check);
    if (check.tooDeep)
        return {std::nullopt, "elements nested deeper than " + std::to_string(maxElementDepth) + " levels"};
    if (check.tooMuchText())
        return {std::nullopt, "text nested so deep that reading it would take over " +
                                  std::to_string(check.textLimit >> 20) + " MB"};
    return {convert(root), {}};
}

bool PugiXmlReader::available() const {
    return true;
}
#else
XmlParseResult PugiXmlReader::parse(std::string_view) const {
    return {std::nullopt, "this build has no XML reader (pugixml not linked)"};
}

bool PugiXmlReader::available() const {
    return false;
}
#endif

const XmlReader& XmlReader::standard() {
    static const PugiXmlReader reader;
    return reader;
}

} // namespace game
