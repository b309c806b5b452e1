#pragma once
// The options a browser page takes from its address: "?autoplay&seed=5&scene=GameScene" reads as
// the command line "--autoplay --seed 5 --scene GameScene" (development, benchmarks, shared
// links). Only the names in pageOptions are the game's; any other parameter (a campaign tag, a
// share site's marker) belongs to whoever made the link and is passed over on its own, so it
// never costs the page its real options. A malformed value of one of the game's options is an
// error, and then none of them is taken, as a bad command line stops the desktop build.

#include "platform/app/options.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The address's parameters that are the game's: a new page option is one more name here and its
// command-line form in options.cpp.
// replay: a shared run, the file in base64url, played as a film (--replay-data on the command line).
inline constexpr std::array<std::string_view, 4> pageOptions{"autoplay", "seed", "scene", "replay"};

struct AddressOptions {
    Options options;
    std::vector<std::string> passedOver; // parameters that are not the game's, decoded, in order
    std::string error;                   // one line; empty when the game's options are good
};

// `query` is the address's search part without its '?', as the browser gives it (still
// percent-encoded: each name and value is decoded on its own, '+' as a space).
AddressOptions optionsFromAddress(std::string_view query);

} // namespace platform
