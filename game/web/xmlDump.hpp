#pragma once
// One line per element of an XmlElement tree (its depth, name, attributes and text, with line
// breaks and backslashes escaped), so two readers' trees of one document compare as text: the
// web build's DOMParser reader against the desktop's pugixml.
#include "game/language/xmlElement.hpp"

#include <string>

namespace game {

inline void appendEscaped(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

inline void appendXmlDump(const XmlElement& element, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += element.name;
    for (const auto& [name, value] : element.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        appendEscaped(value, out);
        out += '"';
    }
    out += " | ";
    appendEscaped(element.text, out);
    out += '\n';
    for (const XmlElement& child : element.children)
        appendXmlDump(child, depth + 1, out);
}

inline std::string xmlDump(const XmlElement& root) {
    std::string out;
    appendXmlDump(root, 0, out);
    return out;
}

} // namespace game
