#pragma once
// The assets folder as built into the binary (generated from assets/ by cmake/embedAssets.cmake).

#include <string_view>

namespace game {

// The bytes of the file at `path` under assets/ ("language/lang.xml"); null when there is none.
const std::string_view* embeddedAsset(std::string_view path);
// The same for the fonts built into the binary ("text.ttf", "icons.ttf"): the game's two faces,
// cut down to the characters it shows. None in the browser build, which downloads its own.
const std::string_view* embeddedFont(std::string_view path);

} // namespace game
