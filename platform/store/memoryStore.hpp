#pragma once
// A store that lives only in memory, for tests: it also records every write in order, so a test
// can check not just the final values but what was written and when.

#include "platform/store/store.hpp"
#include "platform/store/storeValues.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

struct StoreWrite {
    enum class Kind { setInt, setString, deleteKey };
    Kind kind;
    std::string key;
    std::int32_t intValue = 0;
    std::string text;

    static StoreWrite ofInt(std::string key, std::int32_t value) {
        return {Kind::setInt, std::move(key), value, {}};
    }
    static StoreWrite ofString(std::string key, std::string value) {
        return {Kind::setString, std::move(key), 0, std::move(value)};
    }
    static StoreWrite ofDelete(std::string key) { return {Kind::deleteKey, std::move(key), 0, {}}; }

    bool operator==(const StoreWrite&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StoreWrite& write);

class MemoryStore : public Store {
  public:
    std::int32_t getInt(std::string_view key) const override { return values_.getInt(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    std::string getString(std::string_view key) const override { return values_.getString(key); }
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    bool hasKey(std::string_view key) const override { return values_.has(key); }

    const std::vector<StoreWrite>& writeLog() const { return writeLog_; }
    void clearWriteLog() { writeLog_.clear(); }

  private:
    StoreValues values_;
    std::vector<StoreWrite> writeLog_;
};

} // namespace platform
