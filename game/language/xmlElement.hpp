#pragma once
// An XML element as the language table reads it: its name, its attributes, its element children
// in document order and all the text inside it (entities decoded). Comments, processing
// instructions and whitespace-only text are not part of it, so every reader gives the same tree.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    // Every piece of text below the element, joined in document order.
    std::string text;

    // Null when the element has no attribute of that name.
    const std::string* attribute(std::string_view attributeName) const {
        for (const auto& [key, value] : attributes)
            if (key == attributeName) return &value;
        return nullptr;
    }
};

} // namespace game
