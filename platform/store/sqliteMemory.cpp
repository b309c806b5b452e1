#include "platform/store/sqliteMemory.hpp"

#include "platform/core/memoryPoisoning.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sqlite3.h>

namespace platform {
namespace {

// 64-byte classes up to 1 KiB: a statement's cursor is a few hundred bytes, a record a few dozen.
constexpr std::size_t classStep = 64;
constexpr std::uint32_t classCount = 16;
constexpr std::uint32_t largeBlock = classCount;

// In front of every block, never poisoned: a waiting block's link lives here, where the leak
// checker still follows it.
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t usable; // bytes the caller may use
    Header* next;
};
static_assert(sizeof(Header) == 16, "keeps the blocks' alignment");

sqlite3_mem_methods underneath{};
// SQLite may allocate on any thread that uses it; the store is on the main thread only, so the
// lock is never contended.
std::mutex listsLock;
std::array<Header*, classCount> freeLists{};

Header* headerOf(void* block) {
    return reinterpret_cast<Header*>(static_cast<char*>(block) - sizeof(Header));
}

void* blockOf(Header* header) {
    return reinterpret_cast<char*>(header) + sizeof(Header);
}

std::uint32_t classOf(std::size_t size) {
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / classStep;
    return sizeClass < classCount ? static_cast<std::uint32_t>(sizeClass) : largeBlock;
}

void* recycledMalloc(int size) {
    if (size < 0) return nullptr;
    const std::uint32_t sizeClass = classOf(static_cast<std::size_t>(size));
    const std::uint32_t usable = sizeClass == largeBlock ? static_cast<std::uint32_t>(size)
                                                         : (sizeClass + 1) * std::uint32_t(classStep);
    if (sizeClass != largeBlock) {
        std::lock_guard<std::mutex> guard(listsLock);
        if (Header* header = freeLists[sizeClass]) {
            freeLists[sizeClass] = header->next;
            unpoisonMemory(blockOf(header), usable);
            return blockOf(header);
        }
    }
    auto* header = static_cast<Header*>(underneath.xMalloc(static_cast<int>(sizeof(Header) + usable)));
    if (!header) return nullptr;
    *header = Header{sizeClass, usable, nullptr};
    return blockOf(header);
}

void recycledFree(void* block) {
    if (!block) return;
    Header* header = headerOf(block);
    if (header->sizeClass == largeBlock) {
        underneath.xFree(header);
        return;
    }
    poisonMemory(block, header->usable);
    std::lock_guard<std::mutex> guard(listsLock);
    header->next = freeLists[header->sizeClass];
    freeLists[header->sizeClass] = header;
}

void* recycledRealloc(void* block, int size) {
    if (!block) return recycledMalloc(size);
    if (size < 0) return nullptr;
    Header* header = headerOf(block);
    if (static_cast<std::uint32_t>(size) <= header->usable) return block;
    void* grown = recycledMalloc(size);
    if (!grown) return nullptr; // SQLite keeps the old block on failure
    std::memcpy(grown, block, header->usable);
    recycledFree(block);
    return grown;
}

int recycledSize(void* block) {
    return block ? static_cast<int>(headerOf(block)->usable) : 0;
}

int recycledRoundup(int size) {
    const std::uint32_t sizeClass = classOf(static_cast<std::size_t>(size < 0 ? 0 : size));
    return sizeClass == largeBlock ? (size + 7) & ~7 : static_cast<int>((sizeClass + 1) * classStep);
}

int recycledInit(void*) {
    return underneath.xInit ? underneath.xInit(underneath.pAppData) : SQLITE_OK;
}

void recycledShutdown(void*) {
    if (underneath.xShutdown) underneath.xShutdown(underneath.pAppData);
}

} // namespace

bool recycleSqliteMemory() {
    static const bool installed = [] {
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &underneath) != SQLITE_OK) return false;
        sqlite3_mem_methods recycled{recycledMalloc,  recycledFree, recycledRealloc,  recycledSize,
                                     recycledRoundup, recycledInit, recycledShutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &recycled) == SQLITE_OK;
    }();
    return installed;
}

} // namespace platform
