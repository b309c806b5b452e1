/*
 * Opens the system's OpenAL library at run time and fills one pointer for each listed function.
 * The handle is kept only once all pointers are set, so a non-null handle means they can be
 * called; after a failed load the next call tries again. load and unload share a mutex, but calls
 * through the pointers do not take it, so they must have ended before unload. Under Emscripten
 * load just reports success.
 */
#include "platform/audio/openal/openAlLibrary.hpp"

#ifndef __EMSCRIPTEN__
#include "platform/core/log.hpp"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace platform {

#define HOPLINE_OPENAL_POINTER(name) decltype(&::name) name = nullptr;
HOPLINE_OPENAL_FUNCTIONS(HOPLINE_OPENAL_POINTER)
#undef HOPLINE_OPENAL_POINTER

namespace openAlLibrary {
namespace {

std::mutex mutex;
void* handle = nullptr;

void clearEntryPoints() {
#define HOPLINE_OPENAL_CLEAR(name) name = nullptr;
    HOPLINE_OPENAL_FUNCTIONS(HOPLINE_OPENAL_CLEAR)
#undef HOPLINE_OPENAL_CLEAR
}

} // namespace

bool load() {
    std::lock_guard lock(mutex);
    if (handle) return true;
    void* library = ::dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        Log::warning(std::string("audio: OpenAL is not installed (") + ::dlerror() + ")");
        return false;
    }
    bool complete = true;
// The lookup itself is not short-circuited: each name is assigned even after one was missing, and
// only the flag stays false.
#define HOPLINE_OPENAL_RESOLVE(name)                                                                         \
    name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                                     \
    complete = complete && name != nullptr;
    HOPLINE_OPENAL_FUNCTIONS(HOPLINE_OPENAL_RESOLVE)
#undef HOPLINE_OPENAL_RESOLVE
    if (!complete) {
        Log::warning("audio: the OpenAL library lacks functions the game calls");
        clearEntryPoints();
        ::dlclose(library);
        return false;
    }
    handle = library;
    return true;
}

void leaveOutJack() {
    // "-jack," is every other backend in OpenAL Soft's own order.
    ::setenv("ALSOFT_DRIVERS", "-jack,", 0);
}

void unload() {
    std::lock_guard lock(mutex);
    if (!handle) return;
    // Cleared before the library closes, so no pointer is left aimed at unmapped code.
    clearEntryPoints();
    ::dlclose(handle);
    handle = nullptr;
}

} // namespace openAlLibrary
} // namespace platform

#else

namespace platform::openAlLibrary {

bool load() {
    return true;
}

void unload() {}

void leaveOutJack() {}

} // namespace platform::openAlLibrary

#endif
