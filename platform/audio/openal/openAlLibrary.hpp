#pragma once
// OpenAL's entry points for the sound device. On the desktop the library is opened at run time,
// when a device is first opened (after the first frame): a start then never maps OpenAL and the
// sound-server libraries under it, and a machine where no device opens gives them all back. In
// the browser the functions are linked as usual.
//
// On the desktop, within namespace platform, the names below are pointers that hide the header's
// functions, so the device's calls read as plain OpenAL calls.

#include <AL/al.h>
#include <AL/alc.h>

namespace platform::openAlLibrary {

// True when the entry points can be called (loading the library on the first call).
bool load();
// Closes the library again (a no-op in the browser); the entry points must not be called after.
void unload();
// Leaves JACK out of OpenAL Soft's search for a sound server unless the player's own
// ALSOFT_DRIVERS names the servers to try. OpenAL Soft tries JACK first, and the try keeps
// JACK's libraries (about 2 MB, with the database library they bring) mapped for the whole
// session even when no JACK server runs; desktops with JACK also bridge it to the sound server
// tried next. Changes the environment: call it before other threads start.
void leaveOutJack();

} // namespace platform::openAlLibrary

#ifndef __EMSCRIPTEN__
#define HOPLINE_OPENAL_FUNCTIONS(X)                                                                          \
    X(alcOpenDevice)                                                                                         \
    X(alcCreateContext)                                                                                      \
    X(alcMakeContextCurrent)                                                                                 \
    X(alcDestroyContext)                                                                                     \
    X(alcCloseDevice)                                                                                        \
    X(alListener3f)                                                                                          \
    X(alListenerf)                                                                                           \
    X(alGetError)                                                                                            \
    X(alGenBuffers)                                                                                          \
    X(alDeleteBuffers)                                                                                       \
    X(alBufferData)                                                                                          \
    X(alGenSources)                                                                                          \
    X(alDeleteSources)                                                                                       \
    X(alSourcei)                                                                                             \
    X(alSourcef)                                                                                             \
    X(alSource3f)                                                                                            \
    X(alGetSourcei)                                                                                          \
    X(alSourcePlay)                                                                                          \
    X(alSourcePause)                                                                                         \
    X(alSourceStop)                                                                                          \
    X(alSourceRewind)

namespace platform {
#define HOPLINE_OPENAL_POINTER(name) extern decltype(&::name) name;
HOPLINE_OPENAL_FUNCTIONS(HOPLINE_OPENAL_POINTER)
#undef HOPLINE_OPENAL_POINTER
} // namespace platform
#endif
