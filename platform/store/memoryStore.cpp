/*
 * Applies each write to the cached values, then appends a record of it. The records hold views
 * into spellings_, which is never emptied, so clearing the log does not invalidate records copied
 * from it earlier.
 */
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

namespace {

// Room for the writes of a test or of a benchmark's warm-up, so recording them does not keep
// growing the list.
constexpr std::size_t recordedWritesAtFirst = 1024;

} // namespace

MemoryStore::MemoryStore() {
    writeLog_.reserve(recordedWritesAtFirst);
}

std::string_view MemoryStore::kept(std::string_view text) {
    auto it = spellings_.find(text);
    // The search takes the view itself; a string is built only for new text. Writing "coins" twice
    // stores one copy, and both records point at it.
    if (it == spellings_.end()) it = spellings_.emplace(text).first;
    return *it;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    values_.setInt(key, value);
    writeLog_.push_back(StoreWrite::ofInt(kept(key), value));
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    // The value is kept too, since the caller's text may be gone when the log is read.
    writeLog_.push_back(StoreWrite::ofString(kept(key), kept(value)));
}

void MemoryStore::deleteKey(std::string_view key) {
    values_.erase(key);
    // Recorded whether or not the key existed.
    writeLog_.push_back(StoreWrite::ofDelete(kept(key)));
}

} // namespace platform
