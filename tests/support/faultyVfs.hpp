#pragma once
// An SQLite VFS over the system's that fails chosen operations on demand: the faults a disk can
// throw at the store (no room, no rights, I/O errors, a lock it cannot get) without a real full
// or read-only disk. Open a store with SqliteStoreConfig{.vfs = FaultyVfs::name()}.

#include <cstring>
#include <sqlite3.h>

struct FaultyVfs {
    // Result codes to fail with; SQLITE_OK lets the operation through.
    struct Faults {
        int walWrite = SQLITE_OK; // writing a -wal file
        int mainRead = SQLITE_OK; // reading the database file itself
        int shmMap = SQLITE_OK;   // mapping the -shm (making it needs room on the disk)
        bool readOnly = false;    // every file opens read-only, as on a read-only mount
    };

    static const char* name();
    // The faults in force; reset them at the start and end of each test.
    static Faults& faults() {
        static Faults current;
        return current;
    }
};

namespace faultyVfsDetail {

inline sqlite3_vfs* system() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real; // the system's file, placed right after this one
    bool wal;
    bool main;
};

inline sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

inline int faultyRead(sqlite3_file* file, void* buffer, int size, sqlite3_int64 offset) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    if (faulty->main && FaultyVfs::faults().mainRead != SQLITE_OK) return FaultyVfs::faults().mainRead;
    return faulty->real->pMethods->xRead(faulty->real, buffer, size, offset);
}

inline int faultyWrite(sqlite3_file* file, const void* buffer, int size, sqlite3_int64 offset) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    if (faulty->wal && FaultyVfs::faults().walWrite != SQLITE_OK) return FaultyVfs::faults().walWrite;
    return faulty->real->pMethods->xWrite(faulty->real, buffer, size, offset);
}

inline int faultyShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (FaultyVfs::faults().shmMap != SQLITE_OK) return FaultyVfs::faults().shmMap;
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}

inline const sqlite3_io_methods faultyMethods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
    faultyRead,
    faultyWrite,
    [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
    [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    faultyShmMap,
    [](sqlite3_file* f, int offset, int n, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
        return real(f)->pMethods->xFetch(real(f), offset, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return real(f)->pMethods->xUnfetch(real(f), offset, page);
    },
};

inline int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->wal = (flags & SQLITE_OPEN_WAL) != 0;
    faulty->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (FaultyVfs::faults().readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = system()->xOpen(system(), name, faulty->real, flags, outFlags);
    // The system's file may have no methods when it failed to open; then neither has ours.
    file->pMethods = faulty->real->pMethods ? &faultyMethods : nullptr;
    return rc;
}

} // namespace faultyVfsDetail

inline const char* FaultyVfs::name() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs copy = *faultyVfsDetail::system();
        copy.zName = "hopline-test-faulty";
        copy.szOsFile =
            static_cast<int>(sizeof(faultyVfsDetail::FaultyFile)) + faultyVfsDetail::system()->szOsFile;
        copy.xOpen = faultyVfsDetail::faultyOpen;
        copy.pNext = nullptr;
        return copy;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}
