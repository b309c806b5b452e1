// The web's XML reader: the browser's DOMParser reads the document and hands the tree over as
// one buffer, giving the same XmlElement tree as the desktop's reader (pugixml): entities and
// character references decoded, comments and processing instructions dropped, text nodes of only
// spaces, tabs and line breaks dropped, CDATA kept as text.
#include "game/language/xmlReader.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>

namespace game {
namespace {

// The buffer: u32 0 then the error text when the document is not well formed; else u32 1 and the
// root element: name, attribute count, (name, value)*, text, child count, children. Strings are
// u32 byte length + UTF-8; numbers little-endian.
// clang-format off
EM_JS(uint8_t*, hoplineParseXml, (const char* text, int length), {
    var source = UTF8ToString(text, length);
    var parts = [];
    var encoder = new TextEncoder();
    var total = 0;
    var number = function(n) {
        var b = new Uint8Array(4);
        new DataView(b.buffer).setUint32(0, n, true);
        parts.push(b);
        total += 4;
    };
    var string = function(s) {
        var b = encoder.encode(s);
        number(b.length);
        parts.push(b);
        total += b.length;
    };
    var blank = function(s) {
        for (var i = 0; i < s.length; i++) {
            var c = s.charCodeAt(i);
            if (c !== 32 && c !== 9 && c !== 10 && c !== 13) return false;
        }
        return true;
    };
    var textOf = function(node) {
        var out = "";
        for (var c = node.firstChild; c; c = c.nextSibling) {
            if (c.nodeType === 3) {
                if (!blank(c.data)) out += c.data;
            } else if (c.nodeType === 4)
                out += c.data;
            else if (c.nodeType === 1)
                out += textOf(c);
        }
        return out;
    };
    var element = function(node) {
        string(node.nodeName);
        number(node.attributes.length);
        for (var i = 0; i < node.attributes.length; i++) {
            string(node.attributes[i].name);
            string(node.attributes[i].value);
        }
        string(textOf(node));
        var children = [];
        for (var c = node.firstChild; c; c = c.nextSibling)
            if (c.nodeType === 1) children.push(c);
        number(children.length);
        children.forEach(element);
    };
    var doc = new DOMParser().parseFromString(source, "application/xml");
    var errors = doc.getElementsByTagNameNS("*", "parsererror");
    var failed = null;
    // Browsers report a broken document by putting a parsererror element of their own into it.
    var browserSpaces =
        [ "http://www.w3.org/1999/xhtml", "http://www.mozilla.org/newlayout/xml/parsererror.xml" ];
    for (var e = 0; e < errors.length && !failed; e++)
        if (browserSpaces.indexOf(errors[e].namespaceURI) >= 0) failed = errors[e];
    if (failed || !doc.documentElement) {
        number(0);
        string(failed ? (failed.textContent || "not well formed").trim() : "no root element");
    } else {
        number(1);
        element(doc.documentElement);
    }
    var buffer = _malloc(total);
    var at = buffer;
    parts.forEach(function(p) {
        HEAPU8.set(p, at);
        at += p.length;
    });
    return buffer;
});
// clang-format on

class BufferReader {
  public:
    explicit BufferReader(const uint8_t* at) : at_(at) {}
    uint32_t number() {
        uint32_t n;
        std::memcpy(&n, at_, 4);
        at_ += 4;
        return n;
    }
    std::string string() {
        const uint32_t length = number();
        std::string s(reinterpret_cast<const char*>(at_), length);
        at_ += length;
        return s;
    }
    XmlElement element() {
        XmlElement e;
        e.name = string();
        for (uint32_t i = number(); i > 0; --i) {
            std::string name = string();
            e.attributes.emplace_back(std::move(name), string());
        }
        e.text = string();
        for (uint32_t i = number(); i > 0; --i)
            e.children.push_back(element());
        return e;
    }

  private:
    const uint8_t* at_;
};

class DomXmlReader final : public XmlReader {
  public:
    XmlParseResult parse(std::string_view text) const override {
        uint8_t* buffer = hoplineParseXml(text.data(), static_cast<int>(text.size()));
        BufferReader reader(buffer);
        XmlParseResult result;
        if (reader.number() == 1)
            result.root = reader.element();
        else
            result.error = reader.string();
        std::free(buffer);
        return result;
    }
};

} // namespace

const XmlReader& XmlReader::standard() {
    static const DomXmlReader reader;
    return reader;
}

} // namespace game
