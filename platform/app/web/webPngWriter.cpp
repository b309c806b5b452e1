// The page's stand-in for the screenshot writer: a page has no files to write a picture into (a
// picture of the page is the browser's to take), so the PNG encoder stays out of the download.
#include "platform/render/gl/pngWriter.hpp"

namespace platform {

bool writePng(const std::string&, int, int, const std::vector<uint8_t>&) {
    return false;
}

} // namespace platform
