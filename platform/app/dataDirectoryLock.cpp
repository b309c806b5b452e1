/*
 * Guards a data directory with a non-blocking flock, held for as long as the returned object
 * lives. Only a lock held elsewhere gives null; other failures give an object with descriptor -1,
 * so the caller carries on unlocked.
 */
#include "platform/app/dataDirectoryLock.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::take(const std::filesystem::path& directory,
                                                           std::string& error) {
    const std::filesystem::path path = directory / fileName;
    // Close-on-exec matters: a program started by the game would otherwise inherit the descriptor
    // and could hold the lock after the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warning("data directory " + directory.string() + " cannot be locked: " + std::strerror(errno));
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            error = "hopline: the game is already running on the data directory " + directory.string();
            Log::error(error);
            return nullptr;
        }
        Log::warning("data directory " + directory.string() + " cannot be locked: " + std::strerror(reason));
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform
