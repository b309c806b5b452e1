#pragma once
// Clips that a deterministic maker (a synthesiser) makes the same at every start, kept in the
// file cache: the first start makes them, later ones read them back. `key` hashes what the
// clips depend on besides the program's code (the file cache adds that itself).

#include "platform/audio/audioClip.hpp"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace platform {

std::vector<AudioClip> cachedClips(std::string_view name, uint64_t key,
                                   const std::function<std::vector<AudioClip>()>& make);

} // namespace platform
