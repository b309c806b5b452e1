// The language file's reader on any text, as a translator's folder or a damaged file gives it:
// no crash, no read past the text, and memory in proportion to the text (libFuzzer's memory limit
// stops a document that would cost more).

#include "game/language/pugiXmlReader.hpp"

#include <string_view>

namespace {

size_t textHeld(const game::XmlElement& element) {
    size_t total = element.text.size();
    for (const game::XmlElement& child : element.children)
        total += textHeld(child);
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const game::PugiXmlReader reader;
    const game::XmlParseResult result =
        reader.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.root && textHeld(*result.root) > (size_t(1) << 20) + 8 * size) __builtin_trap();
    if (!result.root && result.error.empty()) __builtin_trap();
    return 0;
}
