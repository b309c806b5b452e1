#pragma once
// SQLite's small blocks, recycled. Every durable write runs a prepared statement, and each run
// makes and frees again its cursor and its record buffer (the system's SQLite is built without
// its per-connection lookaside memory, which would otherwise serve them). Small blocks are
// therefore kept on free lists by size class and handed back to SQLite the next time, so a steady
// stream of writes takes nothing from the heap. Larger blocks (the page cache's pages, which
// SQLite keeps anyway) are left to the allocator underneath.
//
// Under AddressSanitizer a block waiting on a list is poisoned, so a use after SQLite freed it is
// still reported.

namespace platform {

// Puts the recycling in front of SQLite's allocator. Only possible before SQLite starts up, so the
// store calls it before opening its first database; false when SQLite had started already (it
// then keeps its allocator as it was). Calling it again changes nothing.
bool recycleSqliteMemory();

} // namespace platform
