/*
 * Turns a Replay into bytes and back: a 16-byte header, then a payload covered by a CRC-32.
 * encodeReplay builds the payload first, because the header needs its length and checksum.
 * decodeReplay checks the header, then reads the payload in the same order of fields, so a field
 * added or moved in one must change in the other. The encoder checks no ranges; the decoder
 * refuses what lies outside them. Steps are stored as runs, and event frames and touch positions
 * as differences, to keep files small.
 */
#include "game/replay/replayFile.hpp"

#include "platform/app/frameClock.hpp"
#include "platform/core/time.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::uint8_t, 4> magic{'H', 'L', 'R', 'P'};
constexpr std::size_t headerBytes = 16; // magic, version, reserved, payload length, CRC-32

// Table-driven CRC-32, lowest bit first. The table is built on the first call; entry i is what
// eight single-bit steps make of i. As a check on changes, the ASCII digits 123456789 give
// 0xCBF43926.
std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
  public:
    std::vector<std::uint8_t> out;
    void u8(std::uint8_t v) { out.push_back(v); }
    // Lowest byte first whatever the machine's own order: fixed(0x0201, 2) writes 01 02.
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    }
    // Floats go out as their bits, not as decimal text, so no rounding creeps in between recording
    // and reading.
    void f32(float v) { fixed(bitsAs<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(bitsAs<std::uint64_t>(v), 8); }
    // Seven bits a byte, lowest first, with the top bit set on each byte but the last: 300 gives
    // AC 02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        out.push_back(std::uint8_t(v));
    }
    // Folds the sign into the lowest bit so small negatives stay short: 0, -1, 1, -3 become 0, 1,
    // 2, 5. A plain varint of -1 would take ten bytes.
    void svarint(std::int64_t v) { varint((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
    void text(std::string_view s) {
        varint(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
};

// Every read checks what is left first; after the first failure every read gives zero and
// `failed` stays set, so the decoder tests once per section instead of at every field.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool failed = false;
    std::size_t left() const { return bytes_.size() - at_; }
    std::uint8_t u8() {
        if (!need(1)) return 0;
        return bytes_[at_++];
    }
    std::uint64_t fixed(int bytes) {
        if (!need(std::size_t(bytes))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= std::uint64_t(bytes_[at_++]) << (8 * i);
        return v;
    }
    float f32() { return bitsAs<float>(std::uint32_t(fixed(4))); }
    double f64() { return bitsAs<double>(fixed(8)); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = u8();
            if (failed) return 0;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        failed = true; // longer than any 64-bit number
        return 0;
    }
    std::int64_t svarint() {
        const std::uint64_t v = varint();
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
    // A count that must not exceed `limit` (nor the bytes left, at `minBytesEach` per item).
    std::uint64_t count(std::uint64_t limit, std::size_t minBytesEach = 1) {
        const std::uint64_t n = varint();
        // Dividing what is left avoids the overflow that multiplying n could bring: with 100 bytes
        // left at 3 each, 34 items are refused. This also bounds what callers reserve from a
        // count. A minBytesEach of 0 skips the test, for a plain value that only needs the limit.
        if (n > limit || (minBytesEach && n > left() / minBytesEach)) failed = true;
        return failed ? 0 : n;
    }
    std::string text() {
        const std::uint64_t n = count(Replay::maxTextBytes);
        if (!need(n)) return {};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }

  private:
    bool need(std::size_t n) {
        // at_ never passes the end, so left() cannot wrap; comparing n with it, rather than adding
        // n to at_, holds for huge n too.
        if (failed || n > left()) {
            failed = true;
            return false;
        }
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

bool isTouch(ReplayEvent::Kind kind) {
    // Rests on the touch kinds standing first in the enum, up to touchCancel. Encoder and decoder
    // both choose an event's layout by this test, so a new kind's place in the enum matters.
    return kind <= ReplayEvent::Kind::touchCancel;
}

// A step of whole frame-clock ticks is kept as its tick count; any other (a test's own frame
// time) as its bits.
std::uint64_t stepCode(float step) {
    const float ticks = std::round(step * float(platform::FrameClock::ticksPerSecond));
    // The range test comes first so the cast to int is defined, and a NaN fails it. The division
    // repeats the decoder's own, so a tick count is used only when it gives back an equal step.
    // Code 0 is kept for raw bits, hence the + 1: 2 ticks have code 3, and 1000 ticks have 1001,
    // the highest the decoder takes.
    if (ticks >= 0.f && ticks <= 1000.f &&
        float(int(ticks)) / float(platform::FrameClock::ticksPerSecond) == step)
        return std::uint64_t(ticks) + 1;
    return 0;
}

// Builds a new result, so a half-decoded replay never leaves decodeReplay with an error.
ReplayReadResult bad(std::string why) {
    ReplayReadResult result;
    result.status = ReplayReadResult::Status::bad;
    result.error = std::move(why);
    return result;
}

} // namespace

const char* replayOutcomeName(ReplayOutcome outcome) {
    switch (outcome) {
    case ReplayOutcome::fall:
        return "fell";
    case ReplayOutcome::obstacle:
        return "hit an obstacle";
    case ReplayOutcome::leftTheRun:
        return "left the run";
    case ReplayOutcome::unfinished:
        return "unfinished";
    }
    return "unknown";
}

double Replay::gameSeconds() const {
    double sum = 0;
    for (float s : steps)
        sum += double(s);
    return sum;
}

std::vector<std::uint8_t> encodeReplay(const Replay& r) {
    Writer w;
    w.text(r.buildId);
    w.fixed(r.seed, 8);
    w.f64(r.time);
    w.f64(r.unscaledTime);
    w.f64(r.deltaTime);
    w.f64(r.unscaledDeltaTime);
    w.svarint(r.frameCount);
    w.f32(r.timeScale);
    w.f64(r.fixedAccumulator);
    w.varint(std::uint32_t(r.screenWidth));
    w.varint(std::uint32_t(r.screenHeight));
    w.varint(r.flags);
    w.varint(r.savedValues.size());
    for (const ReplaySavedValue& v : r.savedValues) {
        w.text(v.key);
        w.u8(v.isString ? 1 : 0);
        if (v.isString)
            w.text(v.stringValue);
        else
            w.svarint(v.intValue);
    }

    // The total goes before the runs so that the decoder can bound each run's length by it.
    w.varint(r.steps.size());
    // Runs of steps that are written alike: (code, length), the bits after a code of 0. Steps
    // are compared as written, not as bits: -0 and +0 both write as no ticks, so a run split
    // between them would read back as one and write shorter the second time.
    struct StepRun {
        std::uint64_t code;
        float step;
        std::uint64_t length;
    };
    // Ten steps of 2 ticks make one run, code 3 and length 10: two bytes where the floats would
    // take forty.
    std::vector<StepRun> runs;
    for (float s : r.steps) {
        const std::uint64_t code = stepCode(s);
        if (!runs.empty() && runs.back().code == code &&
            (code != 0 || bitsAs<std::uint32_t>(runs.back().step) == bitsAs<std::uint32_t>(s)))
            ++runs.back().length;
        else
            runs.push_back({code, s, 1});
    }
    w.varint(runs.size());
    for (const StepRun& run : runs) {
        w.varint(run.code);
        if (run.code == 0) w.f32(run.step);
        w.varint(run.length);
    }

    w.varint(r.events.size());
    std::uint32_t frame = 0;
    std::int32_t x8 = 0, y8 = 0;
    for (const ReplayEvent& e : r.events) {
        // Events must be in frame order: frames 10, 10, 25 are written as 10, 0, 15, while an
        // earlier frame would wrap to a huge difference.
        w.varint(e.frame - frame);
        frame = e.frame;
        w.u8(std::uint8_t(e.kind));
        if (isTouch(e.kind)) {
            w.varint(std::uint32_t(e.finger));
            // Taken from the last touch of any finger, in 64 bits so the subtraction cannot
            // overflow. Other events leave x8 and y8 alone; the decoder must do the same, or
            // positions would drift.
            w.svarint(std::int64_t(e.x8) - x8);
            w.svarint(std::int64_t(e.y8) - y8);
            x8 = e.x8;
            y8 = e.y8;
        } else {
            w.svarint(e.a);
            w.svarint(e.b);
        }
    }

    w.varint(r.checksums.size());
    for (std::uint32_t c : r.checksums)
        w.fixed(c, 4);
    w.svarint(r.score);
    w.svarint(r.coins);
    w.varint(std::uint32_t(r.continues));
    w.u8(std::uint8_t(r.outcome));

    Writer file;
    file.out.insert(file.out.end(), magic.begin(), magic.end());
    file.fixed(Replay::formatVersion, 2);
    file.fixed(0, 2);
    file.fixed(w.out.size(), 4);
    file.fixed(crc32(w.out), 4);
    file.out.insert(file.out.end(), w.out.begin(), w.out.end());
    return file.out;
}

// Checks from the outside in: size, magic, version, length and checksum come before the payload is
// read. The version goes ahead of the length and checksum so that a later format is reported as
// newerVersion, not as damaged, even if its layout differs.
ReplayReadResult decodeReplay(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > Replay::maxFileBytes)
        return bad("larger than a replay can be (" + std::to_string(Replay::maxFileBytes / 1024) + " KB)");
    if (bytes.size() < headerBytes || !std::equal(magic.begin(), magic.end(), bytes.begin()))
        return bad("not a replay");
    Reader header(bytes.first(headerBytes));
    header.fixed(4);
    const auto version = std::uint16_t(header.fixed(2));
    header.fixed(2);
    const std::uint64_t length = header.fixed(4);
    const auto crc = std::uint32_t(header.fixed(4));
    if (version > Replay::formatVersion) {
        ReplayReadResult result;
        result.status = ReplayReadResult::Status::newerVersion;
        result.error = "made by a newer game (replay format " + std::to_string(version) +
                       ", this game reads up to " + std::to_string(Replay::formatVersion) + ")";
        return result;
    }
    if (version == 0) return bad("not a replay (format 0)");
    if (length != bytes.size() - headerBytes) return bad("cut short or with bytes after its end");
    const std::span<const std::uint8_t> payload = bytes.subspan(headerBytes);
    if (crc32(payload) != crc) return bad("damaged (its checksum does not match)");

    ReplayReadResult result;
    Replay& r = result.replay;
    Reader in(payload);
    r.buildId = in.text();
    r.seed = in.fixed(8);
    r.time = in.f64();
    r.unscaledTime = in.f64();
    r.deltaTime = in.f64();
    r.unscaledDeltaTime = in.f64();
    r.frameCount = in.svarint();
    r.timeScale = in.f32();
    r.fixedAccumulator = in.f64();
    const std::uint64_t width = in.varint(), height = in.varint();
    r.flags = std::uint32_t(in.count(0xFFFF, 0));
    if (in.failed) return bad("cut short in its header");
    auto finite = [](double v) { return std::isfinite(v) && std::abs(v) < 1e12; };
    // A NaN makes tests such as timeScale > 100 false, so without the isfinite tests it would pass
    // as in range.
    if (!finite(r.time) || !finite(r.unscaledTime) || !finite(r.deltaTime) || !finite(r.unscaledDeltaTime) ||
        !finite(r.fixedAccumulator) || !std::isfinite(r.timeScale) || r.timeScale < 0.f ||
        r.timeScale > 100.f || r.fixedAccumulator < 0 || r.fixedAccumulator > 1 || r.frameCount < 0)
        return bad("its clocks are out of range");
    // Still 64-bit here: narrowed first, a width of 2^32 + 1 would pass as 1.
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return bad("its screen size is out of range");
    r.screenWidth = std::int32_t(width);
    r.screenHeight = std::int32_t(height);

    const std::uint64_t values = in.count(Replay::maxSavedValues, 3);
    r.savedValues.reserve(values);
    for (std::uint64_t i = 0; i < values && !in.failed; ++i) {
        ReplaySavedValue v;
        v.key = in.text();
        const std::uint8_t kind = in.u8();
        if (kind > 1) return bad("a saved value of unknown kind");
        v.isString = kind == 1;
        if (v.isString) {
            v.stringValue = in.text();
        } else {
            const std::int64_t value = in.svarint();
            if (value < INT32_MIN || value > INT32_MAX) return bad("a saved value out of range");
            v.intValue = std::int32_t(value);
        }
        r.savedValues.push_back(std::move(v));
    }
    if (in.failed) return bad("cut short in its saved values");

    const std::uint64_t frames = in.varint();
    // A few bytes can stand for many steps, so the bytes left say nothing about this count;
    // maxFrames is what bounds the memory reserved below.
    if (frames > Replay::maxFrames) return bad("longer than a replay can be");
    const std::uint64_t runs = in.count(frames, 2);
    if (in.failed) return bad("cut short in its steps");
    r.steps.reserve(frames);
    double seconds = 0;
    for (std::uint64_t i = 0; i < runs; ++i) {
        const std::uint64_t code = in.varint();
        float step = 0.f;
        if (code == 0)
            step = in.f32();
        else if (code <= 1001)
            step = float(code - 1) / float(platform::FrameClock::ticksPerSecond);
        else
            return bad("a frame step out of range");
        const std::uint64_t length = in.varint();
        if (in.failed) return bad("cut short in its steps");
        if (!std::isfinite(step) || step < 0.f || step > platform::Time::maximumDeltaTime)
            return bad("a frame step out of range");
        // Earlier runs passed this same test, so the subtraction cannot go below zero. With 100
        // frames and 90 filled, a length of 11 is refused before anything is inserted.
        if (length == 0 || length > frames - r.steps.size())
            return bad("its steps do not add up to its frames");
        seconds += double(step) * double(length);
        if (seconds > Replay::maxSeconds) return bad("longer than a replay can be");
        r.steps.insert(r.steps.end(), length, step);
    }
    if (r.steps.size() != frames) return bad("its steps do not add up to its frames");

    const std::uint64_t events = in.count(Replay::maxEvents, 4);
    if (in.failed) return bad("cut short in its events");
    r.events.reserve(events);
    std::uint64_t frame = 0;
    std::int64_t x8 = 0, y8 = 0;
    constexpr std::int64_t maxCoordinate = 16384 * 8;
    for (std::uint64_t i = 0; i < events; ++i) {
        ReplayEvent e;
        // Checked before it is added: a delta near 2^64 would wrap round to an earlier frame.
        const std::uint64_t delta = in.varint();
        const std::uint8_t kind = in.u8();
        if (in.failed) return bad("cut short in its events");
        // With 100 frames and the last event at frame 90, a delta of 9 reaches the final frame,
        // 99, and 10 is refused.
        if (delta >= frames - frame) return bad("an input after its last frame");
        frame += delta;
        if (kind >= ReplayEvent::kindCount) return bad("an input of unknown kind");
        e.frame = std::uint32_t(frame);
        e.kind = ReplayEvent::Kind(kind);
        if (isTouch(e.kind)) {
            const std::uint64_t finger = in.varint();
            const std::int64_t dx = in.svarint(), dy = in.svarint();
            // The steps are bounded before they are added, so no sum can overflow.
            auto far = [](std::int64_t d) { return d < -2 * maxCoordinate || d > 2 * maxCoordinate; };
            // Positions lie within 131072 either way, so a step between two of them is at most
            // 262144.
            if (finger > 63 || far(dx) || far(dy)) return bad("a touch out of range");
            x8 += dx;
            y8 += dy;
            if (std::abs(x8) > maxCoordinate || std::abs(y8) > maxCoordinate)
                return bad("a touch out of range");
            e.finger = std::int32_t(finger);
            e.x8 = std::int32_t(x8);
            e.y8 = std::int32_t(y8);
        } else {
            const std::int64_t a = in.svarint(), b = in.svarint();
            if (a < 0 || a > 16384 || b < 0 || b > 16384) return bad("an input out of range");
            e.a = std::int32_t(a);
            e.b = std::int32_t(b);
        }
        // Failed reads give zeros, which pass the range tests above, so without this a made-up
        // event would be kept.
        if (in.failed) return bad("cut short in its events");
        r.events.push_back(e);
    }

    const std::uint64_t checksums = in.count(frames / Replay::checksumInterval + 1, 4);
    // One checksum for each full interval: a replay shorter than checksumInterval frames has none.
    if (in.failed || checksums != frames / Replay::checksumInterval)
        return bad("its checksums do not match its length");
    r.checksums.reserve(checksums);
    for (std::uint64_t i = 0; i < checksums; ++i)
        r.checksums.push_back(std::uint32_t(in.fixed(4)));
    r.score = in.svarint();
    r.coins = in.svarint();
    const std::uint64_t continues = in.varint();
    const std::uint8_t outcome = in.u8();
    if (in.failed) return bad("cut short at its end");
    // The CRC already matched, so leftover bytes mean the payload does not have the fields
    // expected here.
    if (in.left() != 0) return bad("bytes after its end");
    if (continues > 1000000 || outcome > std::uint8_t(ReplayOutcome::unfinished) || r.score < 0 ||
        r.score > (std::int64_t(1) << 40) || std::abs(r.coins) > (std::int64_t(1) << 40))
        return bad("its result is out of range");
    r.continues = std::int32_t(continues);
    r.outcome = ReplayOutcome(outcome);
    result.status = ReplayReadResult::Status::ok;
    return result;
}

} // namespace game
