#include "platform/app/desktop/freedMemoryReturner.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void FreedMemoryReturner::render() {
    ++framesSinceLoad_;
    if (framesSinceLoad_ == firstReturnFrame || framesSinceLoad_ == secondReturnFrame) returnFreedMemory();
}

void FreedMemoryReturner::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
