/*
 * Routes callers to one process-wide store pointer, or a fallback while it is null.
 */
#include "platform/store/store.hpp"

#include "platform/store/memoryStore.hpp"

namespace platform {
namespace {

Store*& installed() {
    static Store* store = nullptr;
    return store;
}

} // namespace

Store& Store::active() {
    if (Store* store = installed()) return *store;
    // Built once, on first need; setActive(nullptr) later brings back this same object.
    static MemoryStore standIn;
    return standIn;
}

void Store::setActive(Store* store) {
    installed() = store;
}

} // namespace platform
