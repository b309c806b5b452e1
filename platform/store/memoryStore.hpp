#pragma once
// A store that lives only in memory, for tests: it also records every write in order, so a test
// can check not just the final values but what was written and when. Each key and text it has
// seen is kept once and the record points at that copy, so writing a key that is already there
// builds no string, as in the real store.

#include "platform/store/cachedStore.hpp"

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The key and the text are views: of the recording store's copies (valid while it lives), or of
// the caller's own strings in a write a test expects.
struct StoreWrite {
    enum class Kind { setInt, setString, deleteKey };
    Kind kind;
    std::string_view key;
    std::int32_t intValue = 0;
    std::string_view text;

    static StoreWrite ofInt(std::string_view key, std::int32_t value) {
        return {Kind::setInt, key, value, {}};
    }
    static StoreWrite ofString(std::string_view key, std::string_view value) {
        return {Kind::setString, key, 0, value};
    }
    static StoreWrite ofDelete(std::string_view key) { return {Kind::deleteKey, key, 0, {}}; }

    bool operator==(const StoreWrite&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoreWrite& write);

class MemoryStore : public CachedStore {
  public:
    MemoryStore();

    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;

    const std::vector<StoreWrite>& writeLog() const { return writeLog_; }
    void clearWriteLog() { writeLog_.clear(); }

  private:
    // The kept copy of `text`, made the first time it is seen.
    std::string_view kept(std::string_view text);

    std::set<std::string, std::less<>> spellings_; // node-based: a copy never moves
    std::vector<StoreWrite> writeLog_;
};

} // namespace platform
