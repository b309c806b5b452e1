#pragma once
// PNG output for screenshots.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes `rgba` (width × height, rows bottom-up as GL reads them) as an opaque RGB PNG.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace platform
