/*
 * Keeps produced bytes in one file per name, each a fixed header followed by the payload.
 * FileCache::get tries readEntry, which leaves the checking of the contents to parseEntry; when
 * that fails it calls the producer and hands a non-empty result to writeEntry. ContentHash serves
 * both as the payload's checksum and to combine a caller's key with the code version. The
 * directory is the one setting shared between threads, guarded by a mutex and copied out before
 * file work starts, so setDirectory has to come before the calls that should use the disk.
 */
#include "platform/core/fileCache.hpp"

#include "platform/core/application.hpp"
#include "platform/core/log.hpp"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace platform {
namespace {

// Eight characters with no terminating zero, so it is copied and compared by length, never as a
// string.
constexpr char magic[8] = {'H', 'L', 'C', 'A', 'C', 'H', 'E', '1'};

// Written and read as raw memory: 32 bytes without padding, then the payload. An entry of 100
// payload bytes is therefore a file of 132.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t size;
    uint64_t checksum; // of the payload
};

// Spreads each input bit over the whole word. Zero maps to zero, which is why the hashing loops
// add a constant after it: a state equal to the incoming word would otherwise become zero.
uint64_t mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

uint64_t checksumOf(std::span<const uint8_t> bytes) {
    return ContentHash().add(bytes).value();
}

std::mutex& directoryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold directoryMutex() while using the returned reference.
std::filesystem::path& directoryPath() {
    static std::filesystem::path path;
    return path;
}

// Reads the entry at `path` whole, if it is a regular file of a size an entry can have: a FIFO, a
// device or a link in its place is not read (and a FIFO does not hold the game up), and a header
// that lies about the size allocates nothing.
bool readEntry(const std::filesystem::path& path, uint64_t key, FileCache::Bytes& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    // fstat looks at the opened descriptor, not the path, so the file checked is the file read
    // even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              info.st_size >= static_cast<off_t>(sizeof(Header)) &&
              static_cast<uint64_t>(info.st_size) <= FileCache::maxEntryBytes + sizeof(Header);
    FileCache::Bytes file;
    if (ok) {
        // For a 132-byte file the buffer holds 133: reading exactly 132 passes, 133 means it grew
        // and fewer means it shrank.
        file.resize(static_cast<size_t>(info.st_size) + 1); // one more: a file grown since fstat is refused
        size_t got = 0;
        while (got < file.size()) {
            const ssize_t n = ::read(fd, file.data() + got, file.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // Zero is the end of the file and a negative count an error; both leave the loop, and
            // the comparison of sizes below decides.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ok = got == static_cast<size_t>(info.st_size);
        file.resize(got);
    }
    ::close(fd);
    return ok && FileCache::parseEntry(file, key, out);
}

void writeEntry(const std::filesystem::path& path, uint64_t key, const FileCache::Bytes& bytes) {
    // The temporary sits beside the entry so that the rename stays within one filesystem. The
    // process id keeps two running programs apart, but two threads writing the same name would
    // share this file.
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    // A fresh file of our own: whatever has the name (a link planted to make the game write
    // elsewhere, a FIFO, a crashed run's leftover) goes first and is never written through.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        // Once fdopen succeeds the stream owns the descriptor and fclose closes it; only when
        // fdopen fails must it be closed here.
        if (fd >= 0) ::close(fd);
        return;
    }
    Header header{};
    std::memcpy(header.magic, magic, 8);
    header.key = key;
    header.size = bytes.size();
    header.checksum = checksumOf(bytes);
    const bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                         std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes what is still buffered, so a full disk may show only here. It has to run
    // before the rename, and also when a write has failed.
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) std::filesystem::rename(temporary, path, error);
    if (!written || !closed || error) {
        std::filesystem::remove(temporary, error);
        Log::warning("cache: cannot write " + path.string());
    }
}

#if defined(__linux__)
// The GNU build-id note of the main program, hashed; 0 when there is none.
uint64_t buildIdentity() {
    uint64_t identity = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* result) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                // Program headers hold link-time addresses; adding the load address gives where
                // the segment lies in memory.
                const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
                const uint8_t* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    const uint8_t* name = at + sizeof(ElfW(Nhdr));
                    // A note's name and its descriptor are each padded to 4 bytes: a name of 5
                    // bytes takes 8, one of 4 takes 4. The size of 4 tested below counts the zero
                    // that ends "GNU".
                    const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0 && desc + note->n_descsz <= end) {
                        *static_cast<uint64_t*>(result) =
                            ContentHash().add(std::span<const uint8_t>(desc, note->n_descsz)).value();
                        return 1;
                    }
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1; // the first object is the program itself
        },
        &identity);
    return identity;
}
#else
uint64_t buildIdentity() {
    return 0;
}
#endif

} // namespace

// Each call closes with a tail step, even for no bytes, so how the data is split between calls
// changes the hash. 45 bytes go as one block of 32, one word of 8 and a tail of 5.
ContentHash& ContentHash::add(std::span<const uint8_t> bytes) {
    size_t i = 0;
    // Four independent lanes over 32-byte blocks: one chain of multiplies would wait on itself
    // (a font file hashed at every start took four times as long).
    if (bytes.size() >= 32) {
        uint64_t lanes[4] = {state_, state_ ^ 0x243F6A8885A308D3ull, state_ ^ 0x13198A2E03707344ull,
                             state_ ^ 0xA4093822299F31D0ull};
        for (; i + 32 <= bytes.size(); i += 32) {
            uint64_t words[4];
            std::memcpy(words, bytes.data() + i, 32);
            for (int lane = 0; lane < 4; ++lane)
                lanes[lane] = mix(lanes[lane] ^ words[lane]) + 0x632BE59BD9B4E019ull;
        }
        // The different rotations make the result depend on which lane a value came from.
        state_ = mix(lanes[0] ^ std::rotl(lanes[1], 17) ^ std::rotl(lanes[2], 31) ^ std::rotl(lanes[3], 47));
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        state_ = mix(state_ ^ word) + 0x632BE59BD9B4E019ull;
    }
    uint64_t tail = 0;
    if (bytes.size() > i) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    // The tail's length, 0 to 7, goes in the top byte, so trailing zero bytes still count: one
    // byte "a" differs from "a" followed by a zero.
    state_ = mix(state_ ^ tail ^ (uint64_t(bytes.size() - i) << 56));
    length_ += bytes.size();
    return *this;
}

ContentHash& ContentHash::add(std::string_view text) {
    return add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

ContentHash& ContentHash::addNumber(uint64_t value) {
    uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    return add(bytes);
}

// Leaves the state alone, so more can be added afterwards.
uint64_t ContentHash::value() const {
    return mix(state_ ^ length_);
}

void appendBytes(FileCache::Bytes& out, const void* data, size_t size) {
    // Grown by resize and memcpy: GCC 12 warns falsely (-Wstringop-overflow) on inserted ranges.
    if (size == 0) return;
    // `data` must not point into `out`: the resize may move the buffer and leave it dangling.
    const size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

const uint8_t* ByteReader::take(size_t size) {
    // at_ never passes the end, so this subtraction cannot wrap, while at_ + size could for a huge
    // size. With 10 bytes and at_ = 6, taking 5 returns null and at_ stays 6.
    if (bytes_.size() - at_ < size) return nullptr;
    const uint8_t* at = bytes_.data() + at_;
    at_ += size;
    return at;
}

void FileCache::setDirectory(std::filesystem::path directory) {
    std::error_code error;
    // A failure here is ignored: entries then cannot be opened, and get() falls back to producing
    // the bytes each time.
    if (!directory.empty()) std::filesystem::create_directories(directory, error);
    std::lock_guard lock(directoryMutex());
    directoryPath() = std::move(directory);
}

std::filesystem::path FileCache::directory() {
    std::lock_guard lock(directoryMutex());
    return directoryPath();
}

bool FileCache::parseEntry(std::span<const uint8_t> file, uint64_t fullKey, Bytes& out) {
    out.clear();
    Header header{};
    if (file.size() < sizeof header) return false;
    std::memcpy(&header, file.data(), sizeof header);
    // The size test relies on the length check above, without which the subtraction would wrap. It
    // refuses both cut and overlong files before the payload is hashed.
    if (std::memcmp(header.magic, magic, 8) != 0 || header.key != fullKey || header.size > maxEntryBytes ||
        header.size != file.size() - sizeof header)
        return false;
    const std::span<const uint8_t> payload = file.subspan(sizeof header);
    if (checksumOf(payload) != header.checksum) return false;
    // Filled only after every check has passed, so `out` is empty whenever the result is false.
    out.assign(payload.begin(), payload.end());
    return true;
}

uint64_t FileCache::fullKey(uint64_t key) {
    return ContentHash().addNumber(key).addNumber(codeVersion()).value();
}

FileCache::Bytes FileCache::get(std::string_view name, uint64_t key, const std::function<Bytes()>& produce) {
    const std::filesystem::path dir = directory();
    if (dir.empty()) return produce();
    const std::filesystem::path path = dir / (std::string(name) + ".bin");
    Bytes bytes;
    if (readEntry(path, fullKey(key), bytes)) return bytes;
    // Runs with no lock held, so a slow producer does not block other threads. The bytes are
    // returned even if storing them fails.
    bytes = produce();
    if (!bytes.empty()) writeEntry(path, fullKey(key), bytes);
    return bytes;
}

void FileCache::put(std::string_view name, uint64_t key, const Bytes& bytes) {
    const std::filesystem::path dir = directory();
    if (dir.empty() || bytes.empty()) return;
    writeEntry(dir / (std::string(name) + ".bin"), fullKey(key), bytes);
}

uint64_t FileCache::codeVersion() {
    // Worked out once, at the first call; the language makes other threads wait for that
    // initialisation.
    static const uint64_t version = [] {
        const uint64_t identity = buildIdentity();
        if (identity) return identity;
        // The date and time change only when this file is recompiled, so on this path a change
        // elsewhere in the program goes unnoticed unless the version changes as well.
        return ContentHash().add(Application::version()).add(__DATE__ " " __TIME__).value();
    }();
    return version;
}

} // namespace platform
