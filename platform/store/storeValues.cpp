/*
 * Looks keys up in one ordered map whose values are either a 32-bit integer or a text. Reads are
 * forgiving: an absent key and a value of the other type both give the default, 0 or an empty
 * text. Writes may change a key's type.
 */
#include "platform/store/storeValues.hpp"

namespace platform {

std::int32_t StoreValues::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : 0;
}

std::string StoreValues::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void StoreValues::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

void StoreValues::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return;
    }
    // Assigning in place works only while the key holds text; an integer there is replaced by a
    // new string.
    if (auto* text = std::get_if<std::string>(&it->second))
        text->assign(value);
    else
        it->second = std::string(value);
}

void StoreValues::erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

} // namespace platform
