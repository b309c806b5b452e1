#pragma once
// A whole file's bytes, read-only. On POSIX systems it is mapped, not copied: the pages belong to
// the system's page cache, and the ones the program stops reading can leave its resident memory
// (the fonts are read whole once for their hash, then only a few tables of them are looked at).
// Elsewhere (the browser's in-memory files) it is read into memory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False (and nothing held) when the file cannot be opened or read; an empty file is read.
    bool open(const std::string& path);
    void close();

    std::span<const uint8_t> bytes() const { return {bytes_, size_}; }
    bool empty() const { return size_ == 0; }

    // The pages read so far leave the process's resident memory; reading them again brings them
    // back from the page cache. Nothing happens where the file was copied.
    void releaseResidentPages() const;

  private:
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::vector<uint8_t> copy_; // where mapping is not available
};

} // namespace platform
