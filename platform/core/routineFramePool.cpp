#include "platform/core/routineFramePool.hpp"

#include "platform/core/memoryPoisoning.hpp"

#include <array>
#include <cassert>
#include <new>
#include <thread>

namespace platform::routineFrames {
namespace {

// Size classes 64 bytes apart up to 4 KiB cover the game's routines (a few hundred bytes each);
// a larger frame is rare enough to come from the heap every time.
constexpr std::size_t classStep = 64;
constexpr std::size_t classCount = 64;

// A waiting frame is linked to the next one through a pointer in its first bytes. Under
// AddressSanitizer the link sits just past the frame bytes instead, outside the poisoned part: the
// leak checker does not follow pointers in poisoned memory, and the frame's first bytes (its
// resume address) are the very ones a stale handle reads.
struct FreeFrame {
    void* next;
};
constexpr std::size_t linkBytes = memoryIsPoisoned ? sizeof(FreeFrame) : 0;

// Plain pointers and counters, constant-initialised and never destroyed: a routine frame freed
// by a static object's destructor at exit still finds its list.
constinit std::array<void*, classCount> freeLists{};
constinit std::size_t fromHeap = 0;
constinit std::size_t waiting = 0;

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / classStep;
}

std::size_t bytesOf(std::size_t sizeClass) {
    return (sizeClass + 1) * classStep;
}

FreeFrame& linkOf(void* frame, std::size_t bytes) {
    return *static_cast<FreeFrame*>(static_cast<void*>(static_cast<char*>(frame) + (linkBytes ? bytes : 0)));
}

#ifndef NDEBUG
bool onOwnThread() {
    static const std::thread::id owner = std::this_thread::get_id();
    return std::this_thread::get_id() == owner;
}
#endif

} // namespace

void* take(std::size_t size) {
    assert(onOwnThread() && "routines run on the main thread only");
    const std::size_t sizeClass = classOf(size);
    if (sizeClass >= classCount) return ::operator new(size);
    const std::size_t bytes = bytesOf(sizeClass);
    if (void* frame = freeLists[sizeClass]) {
        unpoisonMemory(frame, bytes);
        freeLists[sizeClass] = linkOf(frame, bytes).next;
        --waiting;
        return frame;
    }
    ++fromHeap;
    return ::operator new(bytes + linkBytes);
}

void giveBack(void* frame, std::size_t size) noexcept {
    assert(onOwnThread() && "routines run on the main thread only");
    if (!frame) return;
    const std::size_t sizeClass = classOf(size);
    if (sizeClass >= classCount) {
        ::operator delete(frame);
        return;
    }
    const std::size_t bytes = bytesOf(sizeClass);
    linkOf(frame, bytes).next = freeLists[sizeClass];
    freeLists[sizeClass] = frame;
    ++waiting;
    poisonMemory(frame, bytes);
}

Counts counts() {
    return {fromHeap, waiting};
}

} // namespace platform::routineFrames
