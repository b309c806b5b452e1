#pragma once
// The in-memory picture of a store's keys, shared by every Store implementation: reads are
// served from here, so they never touch the device. Writing a key that is already there builds
// no string and assigns in place (a text reuses the room of the one before it), so the game's
// frequent writes take nothing from the heap.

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
    // The key's value, or null when it is absent.
    const Value* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void setInt(std::string_view key, std::int32_t value);
    void setString(std::string_view key, std::string_view value);
    void erase(std::string_view key);
    std::size_t size() const { return values_.size(); }
    // Calls visit(key, value) for every key, in key order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [key, value] : values_)
            visit(std::string_view(key), value);
    }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace platform
