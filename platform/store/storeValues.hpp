#pragma once
// The in-memory picture of a store's keys, shared by every Store implementation: reads are
// served from here, so they never touch the device.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class StoreValues {
  public:
    using Value = std::variant<std::int32_t, std::string>;

    std::int32_t getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    std::size_t size() const { return values_.size(); }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace platform
