#pragma once
// Replay files on disk: read with a size limit, written so a crash leaves the old file or the new
// one whole, and the score of the one kept.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace game {

// Reads a replay file of at most Replay::maxFileBytes (a regular file); false with `error` set
// when it cannot be read or is larger.
bool readReplayFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);
// Writes `bytes` so that `path` holds either its old contents or all of the new ones: a temporary
// file in the same folder, synced, then renamed over it.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);
// The score of the replay kept at `path`, or -1 when there is none (or it cannot be read).
std::int64_t keptReplayScore(const std::filesystem::path& path);

} // namespace game
