#pragma once
// One copy of the game per data directory: two on one directory would both write its saved
// state and the last writer would win. The lock is an flock on the data directory itself, which
// no one can delete or swap while the game holds it open, and one on `hopline.lock` inside, which
// is what earlier builds took; both are held for the program's life and let go by the system
// however the program ends. Where no lock can be held (a file system that refuses flock, a lock
// file that is not a plain file), the copy runs without writing anything.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataDirectoryLock {
  public:
    // The lock file's name inside the data directory.
    static constexpr const char* fileName = "hopline.lock";

    // Takes the lock on `directory`. Null with `error` set when another copy holds it. A lock
    // that cannot be held at all is returned not held(), with the reason in the log: the caller
    // then writes nothing there.
    static std::unique_ptr<DataDirectoryLock> take(const std::filesystem::path& directory,
                                                   std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // True when this copy is the only one on the directory.
    bool held() const { return directoryFd_ >= 0; }

  private:
    DataDirectoryLock(int directoryFd, int fileFd) : directoryFd_(directoryFd), fileFd_(fileFd) {}
    int directoryFd_;
    int fileFd_;
};

} // namespace platform
