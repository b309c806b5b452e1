#pragma once
// Reads an XML document into an XmlElement tree. The desktop build reads with pugixml; the web
// build can put the browser's own parser behind the same call.

#include "game/language/xmlElement.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct XmlParseResult {
    std::optional<XmlElement> root; // empty when the text is not a well-formed document
    std::string error;              // why, when it is not
};

class XmlReader {
  public:
    virtual ~XmlReader() = default;
    virtual XmlParseResult parse(std::string_view text) const = 0;
    // False for a build without a reader: nothing can be read, and that is not the document's fault.
    virtual bool available() const { return true; }

    // The reader of this platform.
    static const XmlReader& standard();
};

} // namespace game
