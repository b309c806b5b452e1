#pragma once
// Marks memory that sits on one of our own free lists, so AddressSanitizer reports a use of it
// as it would a use after free. Without the sanitizer the marks cost nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HOPLINE_POISONS_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOPLINE_POISONS_MEMORY 1
#endif
#endif

#ifdef HOPLINE_POISONS_MEMORY
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

inline constexpr bool memoryIsPoisoned =
#ifdef HOPLINE_POISONS_MEMORY
    true;
#else
    false;
#endif

inline void poisonMemory([[maybe_unused]] const void* begin, [[maybe_unused]] std::size_t bytes) {
#ifdef HOPLINE_POISONS_MEMORY
    ASAN_POISON_MEMORY_REGION(begin, bytes);
#endif
}

inline void unpoisonMemory([[maybe_unused]] const void* begin, [[maybe_unused]] std::size_t bytes) {
#ifdef HOPLINE_POISONS_MEMORY
    ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
#endif
}

} // namespace platform
