/*
 * Tests a read-only view of a file's bytes: they must stay the same when resident pages are
 * released and when the object is moved, which leaves the source empty. Opening has to fail for a
 * missing path, a directory or a FIFO, without blocking.
 */
#include "platform/core/mappedFile.hpp"

#include "tests/support/tempDir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

std::vector<uint8_t> written(const std::filesystem::path& path, size_t size) {
    std::vector<uint8_t> bytes(size);
    // Counts up from 7 and wraps from 255 to 0. A size of 0 writes an empty file.
    std::iota(bytes.begin(), bytes.end(), uint8_t{7});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool same(std::span<const uint8_t> a, const std::vector<uint8_t>& b) {
    // Passing both ends makes a difference in length count as unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

TEST(MappedFile, HoldsTheFilesBytesThroughAReleaseOfItsPagesAndAMove) {
    TempDir dir;
    // Three 4096-byte blocks and 17 bytes more, so the end falls inside a block.
    const std::vector<uint8_t> expected = written(dir.path() / "font.ttf", 3 * 4096 + 17);
    MappedFile file;
    ASSERT_TRUE(file.open((dir.path() / "font.ttf").string()));
    EXPECT_TRUE(same(file.bytes(), expected));
    file.releaseResidentPages();
    EXPECT_TRUE(same(file.bytes(), expected)) << "released pages read back from the page cache";
    MappedFile moved = std::move(file);
    EXPECT_TRUE(same(moved.bytes(), expected));
    EXPECT_TRUE(file.empty());
}

TEST(MappedFile, AMissingFileIsRefusedAndAnEmptyOneReadsEmpty) {
    TempDir dir;
    MappedFile file;
    EXPECT_FALSE(file.open((dir.path() / "missing.ttf").string()));
    EXPECT_TRUE(file.empty());
    written(dir.path() / "empty.ttf", 0);
    // Success with no bytes: only the result of open tells this from a failure.
    EXPECT_TRUE(file.open((dir.path() / "empty.ttf").string()));
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(file.open(dir.path().string())) << "a directory";
    const std::string fifo = (dir.path() / "fifo.ttf").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(file.open(fifo)) << "a FIFO, refused without waiting for a writer";
}

} // namespace
} // namespace platform
