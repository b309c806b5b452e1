#pragma once
// The name a database file is opened under. SQLite's unix files take names of at most 512 bytes,
// while a data directory may sit deeper than that. Such a file is reached as
// /proc/self/fd/<its directory>/<file name>: short, and still the same file. A thin VFS passes
// those names on untouched (the default one would resolve the link back to the long name); every
// other name goes the usual way.

#include <filesystem>
#include <string>

namespace platform {

class SqliteFileName {
  public:
    explicit SqliteFileName(const std::filesystem::path& file);
    ~SqliteFileName();
    SqliteFileName(const SqliteFileName&) = delete;
    SqliteFileName& operator=(const SqliteFileName&) = delete;

    // Empty when the file cannot be named to SQLite at all (the reason is in the log).
    const std::string& name() const { return name_; }
    // The VFS to open it with; nullptr for SQLite's default.
    const char* vfs() const { return vfs_; }

  private:
    std::string name_;
    const char* vfs_ = nullptr;
    int directoryFd_ = -1; // held open for as long as the short name is in use
};

} // namespace platform
