#pragma once
// Where routines' coroutine frames live. A routine's frame is freed when it ends and the same
// routines start again and again (each landing, each world reset), so frames are kept on free
// lists by size class and handed out again: a game that keeps starting the routines it has started
// before takes nothing from the heap. A list grows only when it has no frame left to give.
//
// Routines run on the main thread only, so the lists take no locks (debug builds check it).
//
// Under AddressSanitizer a frame waiting on a list is poisoned, so a routine handle used after its
// routine ended is still reported (as a use-after-poison) while the pool stays in use; the tests
// then run the very code the game runs, instead of a heap-only stand-in.

#include <cstddef>

namespace platform::routineFrames {

// A frame of at least `size` bytes, aligned for any type.
void* take(std::size_t size);
// Gives back a frame from take(size), with the same size.
void giveBack(void* frame, std::size_t size) noexcept;

struct Counts {
    std::size_t fromHeap = 0; // frames ever taken from the heap and kept since
    std::size_t waiting = 0;  // frames on the free lists now
};
Counts counts();

} // namespace platform::routineFrames
