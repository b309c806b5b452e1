#include "platform/core/mappedFile.hpp"

#include <cstdio>
#include <filesystem>
#include <utility>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#define HOPLINE_MAPPED_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

MappedFile::~MappedFile() {
    close();
}

// The member defaults describe an empty file, so the close inside the assignment has nothing to
// release.
MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test a self-move would close the very bytes it is meant to keep.
    if (this == &other) return *this;
    close();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    copy_ = std::move(other.copy_);
    // A copy is owned by the vector, so the pointer is taken again from the vector that now holds
    // it.
    if (!mapped_) bytes_ = copy_.data();
    other.copy_.clear();
    return *this;
}

void MappedFile::close() {
#ifdef HOPLINE_MAPPED_FILES
    // Unmapping needs the old pointer and size, so it comes before they are reset.
    if (mapped_) ::munmap(const_cast<uint8_t*>(bytes_), size_);
#endif
    bytes_ = nullptr;
    size_ = 0;
    mapped_ = false;
    copy_.clear();
    copy_.shrink_to_fit();
}

bool MappedFile::open(const std::string& path) {
    close();
#ifdef HOPLINE_MAPPED_FILES
    // Not blocking: a FIFO given for a file must not hang the start; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular || info.st_size <= 0) {
        ::close(fd);
        return regular; // an empty file reads empty; a directory, FIFO or device is no file to read
    }
    const auto size = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (view != MAP_FAILED) {
        ::close(fd);
        bytes_ = static_cast<const uint8_t*>(view);
        size_ = size;
        mapped_ = true;
        return true;
    }
    copy_.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, copy_.data() + done, size - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done != size) {
        copy_.clear();
        return false;
    }
#else
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // C's stdio rather than a stream: the browser build then carries no iostreams at all.
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    std::vector<uint8_t> chunk(64 * 1024);
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
        copy_.insert(copy_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        copy_.clear();
        return false;
    }
#endif
    bytes_ = copy_.data();
    size_ = copy_.size();
    return true;
}

void MappedFile::releaseResidentPages() const {
#ifdef HOPLINE_MAPPED_FILES
    // A private mapping never written holds only page-cache pages: dropping them loses nothing.
    if (mapped_) ::madvise(const_cast<uint8_t*>(bytes_), size_, MADV_DONTNEED);
#endif
}

} // namespace platform
