#pragma once
// The desktop's XML reader, on pugixml.

#include "game/language/xmlReader.hpp"

namespace game {

class PugiXmlReader final : public XmlReader {
  public:
    XmlParseResult parse(std::string_view text) const override;
    bool available() const override;
};

} // namespace game
