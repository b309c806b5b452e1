/*
 * Tests a cache that keeps produced bytes on disk under a name and a key, running the producer
 * only when no usable entry exists. Counting the producer's calls tells a stored result from a
 * fresh one, and a further lookup after a miss shows that the new bytes were stored. The directory
 * is process-wide state, so tests that set it also switch it off again. The remaining tests cover
 * the content hash and audio clips that come back from a second lookup.
 */
#include "platform/core/fileCache.hpp"

#include "platform/audio/clipCache.hpp"
#include "tests/support/tempDir.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Points the process's cache at a fresh directory for one test, and turns it off afterwards.
struct CacheDir {
    // Members are destroyed after the destructor's body, so the cache is already off when this
    // directory object goes.
    TempDir dir;
    CacheDir() { FileCache::setDirectory(dir.path()); }
    ~CacheDir() { FileCache::setDirectory({}); }
    std::filesystem::path entry(const std::string& name) const { return dir.path() / (name + ".bin"); }
};

// A producer that counts its calls.
struct Maker {
    // The function from fn() holds a pointer to this object, so the Maker must stay alive and in
    // place while it is used. It reads bytes at the time of the call: changing them between
    // lookups changes what the next make returns.
    int calls = 0;
    FileCache::Bytes bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::function<FileCache::Bytes()> fn() {
        return [this] {
            ++calls;
            return bytes;
        };
    }
};

TEST(FileCache, MakesOnceThenReadsBackUntilTheKeyChanges) {
    CacheDir cache;
    Maker maker;
    EXPECT_EQ(FileCache::get("entry", 1, maker.fn()), maker.bytes);
    // The same name and key again: the bytes come from disk and the count stays at 1.
    EXPECT_EQ(FileCache::get("entry", 1, maker.fn()), maker.bytes);
    EXPECT_EQ(maker.calls, 1);
    // A changed input gives a changed key: the stored bytes are stale and are made again.
    maker.bytes = {42};
    EXPECT_EQ(FileCache::get("entry", 2, maker.fn()), maker.bytes);
    EXPECT_EQ(maker.calls, 2);
    EXPECT_EQ(FileCache::get("entry", 2, maker.fn()), maker.bytes);
    EXPECT_EQ(maker.calls, 2);
}

TEST(FileCache, ADamagedEntryIsMadeAgainAndReplaced) {
    struct Damage {
        const char* what;
        std::function<std::string(std::string)> apply;
    };
    // Each entry maps the whole stored file to a damaged one. With the nine payload bytes of
    // Maker, "cut short" leaves six behind an intact header, and "trailing bytes" leaves the
    // payload whole but the file one byte too long.
    const Damage damages[] = {
        {"a flipped payload byte",
         [](std::string s) {
             // The length stays right, so checking sizes alone would accept this entry.
             s.back() ^= 1;
             return s;
         }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 3); }},
        {"trailing bytes", [](std::string s) { return s + "x"; }},
        {"only half a header", [](std::string s) { return s.substr(0, 10); }},
        {"empty", [](std::string) { return std::string(); }},
        {"not a cache file", [](std::string) { return std::string("settings = 1\n"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        CacheDir cache;
        Maker maker;
        FileCache::get("entry", 7, maker.fn());
        // Changes the file behind the cache's back, so the next lookup has to notice the damage
        // from the contents.
        writeBytes(cache.entry("entry"), damage.apply(readBytes(cache.entry("entry"))));
        EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes);
        // One call filled the entry and one replaced it.
        EXPECT_EQ(maker.calls, 2);
        EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes); // repaired
        EXPECT_EQ(maker.calls, 2);
    }
}

TEST(FileCache, AnEntryThatIsNoFileOrLiesAboutItsSizeIsMadeAgainWithoutWaitingOrAllocatingForIt) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a lookup that simply
    // opened the path would hang the test. An ASSERT inside these lambdas leaves only the lambda,
    // and the test body goes on.
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to a FIFO",
         [](const std::filesystem::path& p) {
             ASSERT_EQ(::mkfifo((p.string() + ".fifo").c_str(), 0644), 0);
             std::filesystem::create_symlink(p.string() + ".fifo", p);
         }},
        {"a header saying 4 GiB over a short file",
         [](const std::filesystem::path& p) {
             std::string bytes = readBytes(p);
             // Sixteen bytes short of 4 GiB, written over the eight bytes at offset 16 while the
             // file keeps its real length. A reader that trusted the number would allocate that
             // much before finding the data missing.
             const uint64_t size = 0xFFFFFFF0ull;
             std::memcpy(bytes.data() + 16, &size, 8);
             writeBytes(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheDir cache;
        Maker maker;
        FileCache::get("entry", 7, maker.fn());
        const std::filesystem::path entry = cache.entry("entry");
        // mkfifo and create_symlink fail on a name that exists, so the entry makes way for them.
        // The header case edits the stored file and needs it kept. The label decides which, so
        // rewording it can change the test.
        if (std::string(c.what).find("header") == std::string::npos) std::filesystem::remove(entry);
        c.plant(entry);
        EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes);
        EXPECT_EQ(maker.calls, 2);
        // symlink_status does not follow links, so a link left in place fails here even if it
        // leads to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(entry)))
            << "replaced by an entry";
        EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes);
        EXPECT_EQ(maker.calls, 2);
    }
}

TEST(FileCache, AnEntryIsNeverWrittenThroughALinkPlantedAtItsTemporaryName) {
    CacheDir cache;
    const std::filesystem::path victim = cache.dir / "victim.txt";
    writeBytes(victim, "keep me");
    // The name is the entry's path plus ".tmp-" and the process id, for example entry.bin.tmp-123
    // in process 123. It has to match the cache's own temporary name, or the test proves nothing.
    std::filesystem::create_symlink(victim,
                                    cache.entry("entry").string() + ".tmp-" + std::to_string(::getpid()));
    Maker maker;
    EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes);
    // A plain open for writing would follow the link and overwrite this file.
    EXPECT_EQ(readBytes(victim), "keep me");
    EXPECT_EQ(FileCache::get("entry", 7, maker.fn()), maker.bytes);
    EXPECT_EQ(maker.calls, 1) << "the entry was stored all the same";
}

TEST(FileCache, OffWithoutADirectoryOrWhereNothingCanBeWritten) {
    Maker maker;
    FileCache::setDirectory({});
    FileCache::get("entry", 1, maker.fn());
    // With the cache off nothing is kept, so the same name and key run the producer again.
    FileCache::get("entry", 1, maker.fn());
    EXPECT_EQ(maker.calls, 2);

    TempDir dir;
    writeBytes(dir / "file", "x");
    FileCache::setDirectory(dir / "file" / "cache"); // under a plain file: cannot be made
    // Failing to store must not cost the caller the result.
    EXPECT_EQ(FileCache::get("entry", 1, maker.fn()), maker.bytes);
    EXPECT_EQ(maker.calls, 3);
    FileCache::setDirectory({});
}

TEST(FileCache, ContentHashTellsInputsApart) {
    EXPECT_EQ(ContentHash().add("abc").value(), ContentHash().add("abc").value());
    EXPECT_NE(ContentHash().add("abc").value(), ContentHash().add("abd").value());
    // The inputs differ only in the ninth byte, after a full group of eight.
    EXPECT_NE(ContentHash().add("abcdefgh1").value(), ContentHash().add("abcdefgh2").value());
    // The length has to count: padding a short input with zeros would make these two equal.
    EXPECT_NE(ContentHash().add("").value(), ContentHash().add(std::string(1, '\0')).value());
    EXPECT_NE(ContentHash().addNumber(1).value(), ContentHash().addNumber(2).value());
    // A flipped byte anywhere in a long input (each lane of a block, and the tail) tells it apart.
    const std::vector<uint8_t> block(77, 0x5A);
    // 77 is 9 * 8 + 5, so the input does not end on an eight-byte boundary.
    const uint64_t whole = ContentHash().add(block).value();
    for (size_t at = 0; at < block.size(); ++at) {
        std::vector<uint8_t> changed = block;
        changed[at] ^= 1;
        EXPECT_NE(ContentHash().add(changed).value(), whole) << "byte " << at;
    }
    EXPECT_NE(FileCache::codeVersion(), 0u);
}

TEST(ClipCache, ClipsComeBackAsTheyWereMade) {
    CacheDir cache;
    int made = 0;
    // The first clip holds two stereo frames with samples near both ends of the 16-bit range. The
    // second has no samples, only a count of silent frames, so both forms have to survive storage.
    const auto make = [&] {
        ++made;
        AudioClip a;
        a.name = "tone";
        a.sampleRate = 22050;
        a.channels = 2;
        a.samples = {1, -2, 32767, -32767};
        AudioClip silent;
        silent.name = "quiet";
        silent.silentFrames = 44100;
        return std::vector<AudioClip>{a, silent};
    };
    const std::vector<AudioClip> first = cachedClips("clips", 3, make);
    const std::vector<AudioClip> second = cachedClips("clips", 3, make);
    EXPECT_EQ(made, 1);
    // Stops the test before the loop could index past a shorter list.
    ASSERT_EQ(second.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(second[i].name, first[i].name);
        EXPECT_EQ(second[i].sampleRate, first[i].sampleRate);
        EXPECT_EQ(second[i].channels, first[i].channels);
        EXPECT_EQ(second[i].samples, first[i].samples);
        EXPECT_DOUBLE_EQ(second[i].length(), first[i].length());
    }
    // 44100 silent frames last one second at the clip's default rate, so the frame count came back
    // too.
    EXPECT_DOUBLE_EQ(second[1].length(), 1.0);
}

} // namespace
} // namespace platform
