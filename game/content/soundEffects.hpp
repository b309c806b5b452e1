#pragma once
// The game's sound effects, each synthesised from a short recipe (see soundSynth.hpp).

#include "platform/audio/audioClip.hpp"

#include <array>
#include <string_view>

namespace game {

enum class SoundId {
    Hop,            // steering press
    Landing,        // the ball touches a box
    Death,          // the ball is lost: a falling noise burst
    Coin,           // iCoin picked up: two-note chime
    PowerUp,        // power-up picked up: rising arpeggio
    AuraLoop,       // soft hum around the powered ball; loops
    PowerUpLanding, // the powered landing: boom
    Blast,          // the energy blast: whoosh
    GlassBreak,
    PlasmaBuzz,
    SlideArrival, // a sliding box reaches the middle of its group
    AlertChime,
    CountTick,   // one step of a counting-up number
    CountUpLoop, // ticks for as long as a number counts up; loops until stopped
    Click1,      // soft pop: most buttons
    Click2,      // bright tick: small toggles and tabs
    Click3,      // two-tone confirm: play and buy
    WindowOpen,
    WindowClose,
    CurtainSwoosh,
    RankUp,
    HighScore,
};

inline constexpr std::array allSoundIds{
    SoundId::Hop,        SoundId::Landing,     SoundId::Death,          SoundId::Coin,
    SoundId::PowerUp,    SoundId::AuraLoop,    SoundId::PowerUpLanding, SoundId::Blast,
    SoundId::GlassBreak, SoundId::PlasmaBuzz,  SoundId::SlideArrival,   SoundId::AlertChime,
    SoundId::CountTick,  SoundId::CountUpLoop, SoundId::Click1,         SoundId::Click2,
    SoundId::Click3,     SoundId::WindowOpen,  SoundId::WindowClose,    SoundId::CurtainSwoosh,
    SoundId::RankUp,     SoundId::HighScore,
};

// Stable lower-case name of the effect; also the clip's name.
std::string_view soundName(SoundId id);

// True for effects meant to play on a looping source.
bool soundLoops(SoundId id);

// Renders the effect (a few milliseconds each; SoundLibrary keeps the result).
platform::AudioClip renderSound(SoundId id);

} // namespace game
