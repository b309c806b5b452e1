#pragma once
// One copy of the game per data directory: two on one directory would both write its saved
// state and the last writer would win. The lock is an flock on a file in the directory, held
// for the program's life and let go by the system however the program ends.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataDirectoryLock {
  public:
    // The lock file's name inside the data directory.
    static constexpr const char* fileName = "hopline.lock";

    // Takes the lock on `directory`. Null with `error` set when another copy holds it. A
    // directory where no lock file can be made (a read-only mount) is not locked, only warned
    // of: the store then cannot write there either.
    static std::unique_ptr<DataDirectoryLock> take(const std::filesystem::path& directory,
                                                   std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace platform
