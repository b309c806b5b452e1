/*
 * Chooses the name and VFS for opening a database file. Short paths are used as they are with the
 * default VFS. For a longer one the constructor opens the directory and builds a name through its
 * descriptor, which keepNameAsGiven() lets past SQLite's path resolution.
 */
#include "platform/store/sqliteFileName.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view viaDirectory = "/proc/self/fd/";
// Room under SQLite's 512 for the "-wal" / "-shm" / "-journal" it appends.
constexpr std::size_t longestDirectName = 480;

sqlite3_vfs* systemVfs() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

int keepNameAsGiven(sqlite3_vfs*, const char* name, int size, char* out) {
    const std::string_view given(name);
    // The system's own VFS methods read their state from the copy (pAppData), so it stays as is.
    sqlite3_vfs* system = systemVfs();
    if (!given.starts_with(viaDirectory)) return system->xFullPathname(system, name, size, out);
    // The terminating zero must fit as well: a buffer of 512 takes at most 511 characters.
    if (given.size() >= static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, given.size() + 1);
    return SQLITE_OK;
}

// SQLite keeps the pointer it is given, so the copy is static. Registering with 0 leaves the
// system's VFS as the default.
const char* directoryVfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs copy = *systemVfs();
        copy.zName = "hopline-directory";
        copy.xFullPathname = keepNameAsGiven;
        copy.pNext = nullptr;
        return copy;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

} // namespace

SqliteFileName::SqliteFileName(const std::filesystem::path& file) {
    if (file.native().size() <= longestDirectName) {
        name_ = file.native();
        return;
    }
    // A bare file name has no parent, so the current directory is opened.
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
    directoryFd_ = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    vfs_ = directoryFd_ >= 0 ? directoryVfs() : nullptr;
    if (!vfs_) {
        Log::error("store: the path " + file.string() + " is too long to open (" +
                   std::to_string(file.native().size()) + " characters)" +
                   (directoryFd_ < 0 ? std::string(": ") + std::strerror(errno) : std::string()));
        return;
    }
    // With descriptor 7 and a file "save.db" this gives "/proc/self/fd/7/save.db".
    name_ = std::string(viaDirectory) + std::to_string(directoryFd_) + "/" + file.filename().native();
}

// Closing the descriptor ends the short name, so this object must outlive the database connection
// that uses it.
SqliteFileName::~SqliteFileName() {
    if (directoryFd_ >= 0) ::close(directoryFd_);
}

} // namespace platform
