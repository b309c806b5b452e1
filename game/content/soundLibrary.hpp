#pragma once
// The one place the game's sound effects and music loops come from. Each clip is synthesised the
// first time it is asked for and then shared. warmUp() renders the effects ahead of time (the
// start-up scene calls it so no effect is rendered in the middle of a run); a music loop is only
// rendered once a scene asks for it, off the main thread, so only the loops that play take room.

#include "game/content/musicSynth.hpp"
#include "game/content/soundEffects.hpp"
#include "platform/audio/audioClip.hpp"
#include "platform/audio/audioClipFuture.hpp"

#include <string_view>

namespace game {

class SoundLibrary {
  public:
    static platform::AudioClipPtr get(SoundId id);
    // Waits for the loop when it is still being rendered.
    static platform::AudioClipPtr get(MusicId id);
    // The loop as it is being rendered on a worker thread (started now if nobody asked before),
    // for a source that may start it a little later.
    static platform::AudioClipFuture later(MusicId id);
    // By clip name (soundName or musicName), for scene data that names its sounds; null when
    // no clip has that name. Defined here, so the desktop and the web library share it.
    static platform::AudioClipPtr find(std::string_view name) {
        for (SoundId id : allSoundIds)
            if (soundName(id) == name) return get(id);
        for (MusicId id : allMusicIds)
            if (musicName(id) == name) return get(id);
        return nullptr;
    }
    static void warmUp();
    // The same on a worker thread, so the first frames are not held up by the renders; a clip
    // asked for meanwhile is rendered (or waited for) as usual. The worker is joined at exit.
    static void warmUpInBackground();
};

} // namespace game
