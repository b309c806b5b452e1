/*
 * Counts rendered frames since the last scene load and trims the C heap when the count equals an
 * entry in returnFrames.
 */
#include "platform/app/desktop/freedMemoryReturner.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void FreedMemoryReturner::render() {
    ++framesSinceLoad_;
    for (int64_t frame : returnFrames)
        if (framesSinceLoad_ == frame) returnFreedMemory();
}

void FreedMemoryReturner::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
