/*
 * Moves replay bytes between memory and disk with POSIX calls, handing failures back as text in
 * error. Writing goes through a temporary file that is synced before it is renamed, and that order
 * is what keeps the old file whole until the new one is complete. Reading leaves the decoding to
 * decodeReplay.
 */
#include "game/replay/replayDisk.hpp"

#include "game/replay/replayFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {

bool readReplayFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the fstat
    // below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path.string() + ": cannot open: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = path.string() + ": not a regular file";
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            error = path.string() + ": cannot read: " + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Counted as the bytes arrive, so a file that grows while it is read is still stopped, at
        // most one buffer past the limit.
        if (bytes.size() > Replay::maxFileBytes) {
            ::close(fd);
            error = path.string() + ": larger than a replay can be (" +
                    std::to_string(Replay::maxFileBytes / 1024) + " KB)";
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    std::filesystem::path temporary = path;
    // In the same folder, so the rename stays within one file system. One left by a crash is
    // truncated by the next write.
    temporary += ".partial";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temporary.string() + ": cannot create: " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is built before close and unlink, which may change errno.
            error = temporary.string() + ": cannot write: " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        // A write may take only part of the bytes; the next pass goes on from there.
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = temporary.string() + ": cannot sync: " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path.string() + ": cannot replace: " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir =
        ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be opened or synced does not count
    // as a failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A damaged or newer-format file also gives -1; decodeReplay refuses negative scores, so no kept
// score can equal it.
std::int64_t keptReplayScore(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readReplayFile(path, bytes, error)) return -1;
    const ReplayReadResult read = decodeReplay(bytes);
    return read.status == ReplayReadResult::Status::ok ? read.replay.score : -1;
}

} // namespace game
