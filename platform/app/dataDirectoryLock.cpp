/*
 * Takes two exclusive flocks without waiting, first on the directory and then on the lock file
 * inside it, and hands both descriptors to a DataDirectoryLock whose destructor closes them. If
 * either lock is held elsewhere, take returns null with error set; if locking fails for another
 * reason, it returns an object with both descriptors at -1. An unusable lock file alone leaves the
 * directory's lock in force.
 */
#include "platform/app/dataDirectoryLock.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

enum class Locked { yes, heldElsewhere, cannot };

Locked lock(int fd, int& reason) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Kept apart from errno because the caller closes descriptors before it reports the
        // reason, and close can change errno.
        reason = errno;
        return reason == EWOULDBLOCK ? Locked::heldElsewhere : Locked::cannot;
    }
    return Locked::yes;
}

} // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::take(const std::filesystem::path& directory,
                                                           std::string& error) {
    const auto alreadyRunning = [&] {
        error = "hopline: the game is already running on the data directory " + directory.string();
        Log::error(error);
        return nullptr;
    };
    const auto unlocked = [&](const std::string& why) {
        Log::error("data directory " + directory.string() + " cannot be locked (" + why +
                   "); another copy could be using it, so this one saves nothing");
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1, -1));
    };

    // A flock belongs to the open file, so without O_CLOEXEC a program started by the game would
    // inherit it and keep the directory locked after the game ends.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return unlocked(std::strerror(errno));
    int reason = 0;
    const Locked onDirectory = lock(dirFd, reason);
    if (onDirectory != Locked::yes) {
        ::close(dirFd);
        if (onDirectory == Locked::heldElsewhere) return alreadyRunning();
        return unlocked(std::strerror(reason));
    }

    // The lock file of earlier builds: a plain file, never followed through a link, never a FIFO
    // that would hold the start up. Not there or not lockable, the directory's lock still holds.
    const std::filesystem::path path = directory / fileName;
    int fileFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat info {};
    if (fileFd >= 0 && (::fstat(fileFd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fileFd);
        fileFd = -1;
        // A successful fstat sets no errno, so one is given here for the warning below.
        errno = EINVAL;
    }
    if (fileFd < 0) {
        Log::warning("data directory " + directory.string() + ": " + fileName + " is not a plain file (" +
                     std::strerror(errno) + "); the directory's own lock keeps other copies out");
    } else if (const Locked onFile = lock(fileFd, reason); onFile != Locked::yes) {
        ::close(fileFd);
        ::close(dirFd);
        if (onFile == Locked::heldElsewhere) return alreadyRunning();
        return unlocked(std::strerror(reason));
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(dirFd, fileFd));
}

DataDirectoryLock::~DataDirectoryLock() {
    // The file goes first: a copy that then gets the directory's lock won't find this one still
    // holding the file.
    if (fileFd_ >= 0) ::close(fileFd_);
    if (directoryFd_ >= 0) ::close(directoryFd_);
}

} // namespace platform
