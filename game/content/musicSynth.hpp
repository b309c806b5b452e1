#pragma once
// The game's three music loops, synthesised once at start-up: bass, pads, lead and drums over a
// four-chord progression, rendered with every tail wrapped round so each clip loops seamlessly.

#include "platform/audio/audioClip.hpp"

#include <array>
#include <string_view>

namespace game {

enum class MusicId { home, run, gameEnd };

inline constexpr std::array allMusicIds{MusicId::home, MusicId::run, MusicId::gameEnd};

struct MusicTempo {
    float bpm;
    int bars;
    int beatsPerBar;
};

MusicTempo musicTempo(MusicId id);

// Stable name of the loop; also the clip's name.
std::string_view musicName(MusicId id);

// Renders the loop: whole bars long, its last sample flowing into its first.
platform::AudioClip renderMusic(MusicId id);
// The loop as renderMusic makes it, but silent: its length and no samples (nobody listens).
platform::AudioClip silentMusic(MusicId id);

} // namespace game
