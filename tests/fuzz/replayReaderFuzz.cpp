// libFuzzer over the replay reader. Each input is read twice: as a whole file (so the header's
// checks are reached) and as a payload behind a correct header and checksum (so the mutations
// reach every field instead of stopping at the checksum). Whatever reads must encode again to
// the same bytes and read back to the same replay: a reader that accepts what the writer cannot
// produce, or loses a field, fails here as surely as one that reads out of bounds.
//
//   tests/suites/replay_fuzz.sh build/test [seconds]   builds and runs it

#include "game/replay/replayFile.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void check(bool condition) {
    if (!condition) std::abort();
}

void roundTrip(const game::ReplayReadResult& read) {
    if (read.status != game::ReplayReadResult::Status::ok) {
        check(!read.error.empty());
        return;
    }
    const std::vector<std::uint8_t> again = game::encodeReplay(read.replay);
    const game::ReplayReadResult reread = game::decodeReplay(again);
    check(reread.status == game::ReplayReadResult::Status::ok);
    check(game::encodeReplay(reread.replay) == again);
    check(reread.replay.steps.size() <= game::Replay::maxFrames);
    check(reread.replay.events.size() <= game::Replay::maxEvents);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    roundTrip(game::decodeReplay({data, size}));

    std::vector<std::uint8_t> file(16 + size);
    const std::array<std::uint8_t, 8> head{'H', 'L', 'R', 'P', 1, 0, 0, 0};
    std::memcpy(file.data(), head.data(), head.size());
    const std::uint32_t length = std::uint32_t(size), crc = crc32(data, size);
    for (int i = 0; i < 4; ++i) {
        file[8 + i] = std::uint8_t(length >> (8 * i));
        file[12 + i] = std::uint8_t(crc >> (8 * i));
    }
    if (size) std::memcpy(file.data() + 16, data, size);
    roundTrip(game::decodeReplay(file));
    return 0;
}
