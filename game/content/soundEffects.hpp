#pragma once
// The game's sound effects, each synthesised from a short recipe (see soundSynth.hpp).

#include "platform/audio/audioClip.hpp"

#include <array>
#include <string_view>

namespace game {

enum class SoundId {
    hop,            // steering press
    landing,        // the ball touches a box
    death,          // the ball is lost: a falling noise burst
    coin,           // iCoin picked up: two-note chime
    powerUp,        // power-up picked up: rising arpeggio
    auraLoop,       // soft hum around the powered ball; loops
    powerUpLanding, // the powered landing: boom
    blast,          // the energy blast: whoosh
    glassBreak,
    plasmaBuzz,
    slideArrival, // a sliding box reaches the middle of its group
    alertChime,
    countTick,   // one step of a counting-up number
    countUpLoop, // ticks for as long as a number counts up; loops until stopped
    click1,      // soft pop: most buttons
    click2,      // bright tick: small toggles and tabs
    click3,      // two-tone confirm: play and buy
    windowOpen,
    windowClose,
    curtainSwoosh,
    rankUp,
    highScore,
};

inline constexpr std::array allSoundIds{
    SoundId::hop,        SoundId::landing,     SoundId::death,          SoundId::coin,
    SoundId::powerUp,    SoundId::auraLoop,    SoundId::powerUpLanding, SoundId::blast,
    SoundId::glassBreak, SoundId::plasmaBuzz,  SoundId::slideArrival,   SoundId::alertChime,
    SoundId::countTick,  SoundId::countUpLoop, SoundId::click1,         SoundId::click2,
    SoundId::click3,     SoundId::windowOpen,  SoundId::windowClose,    SoundId::curtainSwoosh,
    SoundId::rankUp,     SoundId::highScore,
};

// Stable lower-case name of the effect; also the clip's name.
std::string_view soundName(SoundId id);

// True for effects meant to play on a looping source.
bool soundLoops(SoundId id);

// Renders the effect (a few milliseconds each; SoundLibrary keeps the result).
platform::AudioClip renderSound(SoundId id);

} // namespace game
