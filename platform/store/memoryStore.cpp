#include "platform/store/memoryStore.hpp"

namespace platform {

std::ostream& operator<<(std::ostream& out, const StoreWrite& write) {
    switch (write.kind) {
    case StoreWrite::Kind::setInt:
        return out << "setInt(\"" << write.key << "\", " << write.intValue << ")";
    case StoreWrite::Kind::setString:
        return out << "setString(\"" << write.key << "\", \"" << write.text << "\")";
    case StoreWrite::Kind::deleteKey:
        return out << "deleteKey(\"" << write.key << "\")";
    }
    return out;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    values_.set(key, value);
    writeLog_.push_back(StoreWrite::ofInt(std::string(key), value));
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    values_.set(key, std::string(value));
    writeLog_.push_back(StoreWrite::ofString(std::string(key), std::string(value)));
}

void MemoryStore::deleteKey(std::string_view key) {
    values_.erase(key);
    writeLog_.push_back(StoreWrite::ofDelete(std::string(key)));
}

} // namespace platform
