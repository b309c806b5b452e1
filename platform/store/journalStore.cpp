/*
 * Keeps saved values in a key-value storage as tagged text items ("s:" or "i:") and answers reads
 * from a copy in memory. Opening decodes any journal first, then loads the items, then lays the
 * journal's group over them. A single write changes memory, then its item, then commits; writes
 * inside writeAtomically are collected and go down as a journal, the items and the journal's
 * removal, so a group is never left half applied. The first refusal by the storage clears
 * persistent_, and nothing here sets it again: later writes reach memory only.
 */
#include "platform/store/journalStore.hpp"

#include "platform/core/log.hpp"

#include <charconv>
#include <cstdint>

namespace platform {
namespace {

// An item of ours: "s:" and any text, or "i:" and a decimal 32-bit integer as the game writes it.
bool validItem(std::string_view item) {
    // loadValue relies on this check: it reads the tag without looking at the length and ignores
    // the result of its own parse. "s:" alone is valid and stands for an empty text.
    if (item.size() < 2 || item[1] != ':') return false;
    if (item[0] == 's') return true;
    if (item[0] != 'i') return false;
    const std::string_view digits = item.substr(2);
    // The longest 32-bit integer, -2147483648, has 11 characters. A shorter text can still be out
    // of range: 2147483648 passes here and is turned down by from_chars below.
    if (digits.empty() || digits.size() > 11) return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() && digits[0] != '+';
}

std::string intItem(std::int32_t value) {
    char digits[16];
    // At most 11 characters are written into 16, so the conversion cannot fail; -5 becomes "i:-5".
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    return "i:" + std::string(digits, end);
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// ---- The journal's text: a JSON array of [key, item or null] pairs, as JSON.stringify wrote it
// in the builds before this one (a journal such a page left must still be read). -------------

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Appends one code point as one to four bytes; 0xE9, for example, becomes C3 A9. The caller has
// already replaced surrogates and cannot produce a code above 0x10FFFF.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A cursor over the text that knows only what a journal needs: punctuation, null and strings. take
// and takeWord consume nothing but white space when they fail; hex4 and string may stop halfway,
// so after a failure there the reading is given up, except for the second half of a surrogate
// pair, where string restores the position itself.
struct JsonReader {
    std::string_view text;
    size_t at = 0;

    void skipSpace() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }
    bool take(char c) {
        skipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool takeWord(std::string_view word) {
        skipSpace();
        // Near the end substr returns a shorter piece, which simply compares unequal. at never
        // passes the end of the text, so substr does not throw.
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    bool hex4(std::uint32_t& code) {
        if (at + 4 > text.size()) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }
    bool string(std::string& out) {
        if (!take('"')) return false;
        out.clear();
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') return true;
            // Control characters must be escaped in JSON, and appendJsonString does escape them,
            // so a raw one means that the text is damaged.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size()) return false;
            const char e = text[at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(code)) return false;
                if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
                    const size_t back = at;
                    at += 2;
                    std::uint32_t low = 0;
                    if (hex4(low) && low >= 0xDC00 && low < 0xE000)
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    else
                        at = back;
                }
                // A lone surrogate is what the browser turns into U+FFFD when it stores the text.
                if (code >= 0xD800 && code < 0xE000) code = 0xFFFD;
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
};

} // namespace

// Writes keep their order, and a missing item, which stands for a deletion, becomes null: setting
// a to 5 and deleting b gives [["a","i:5"],["b",null]].
std::string JournalStore::encodeJournal(const std::vector<Write>& writes) {
    std::string out = "[";
    for (const auto& [key, item] : writes) {
        if (out.size() > 1) out += ',';
        out += '[';
        appendJsonString(out, key);
        out += ',';
        if (item)
            appendJsonString(out, *item);
        else
            out += "null";
        out += ']';
    }
    out += ']';
    return out;
}

bool JournalStore::decodeJournal(std::string_view text, std::vector<Write>& writes) {
    // When this function returns false, writes may hold the pairs read before the error, so the
    // caller must not apply them.
    writes.clear();
    JsonReader reader{text};
    if (!reader.take('[')) return false;
    if (!reader.take(']')) {
        do {
            std::string key, item;
            if (!reader.take('[') || !reader.string(key) || !reader.take(',')) return false;
            // A stored text that reads null starts with a quote here, so it cannot be taken for a
            // deletion.
            if (reader.takeWord("null")) {
                writes.emplace_back(std::move(key), std::nullopt);
            } else {
                if (!reader.string(item) || !validItem(item)) return false;
                writes.emplace_back(std::move(key), std::move(item));
            }
            if (!reader.take(']')) return false;
        } while (reader.take(','));
        if (!reader.take(']')) return false;
    }
    reader.skipSpace();
    // Anything after the closing bracket makes the whole journal unreadable, so it is applied
    // entirely or not at all.
    return reader.at == text.size();
}

// ---- Opening -------------------------------------------------------------------------------

JournalStore::JournalStore(KeyValueStorage* storage, std::string refusal, std::function<void()> onRefused)
    : storage_(storage), onRefused_(std::move(onRefused)) {
    // Without a storage the object still works, in memory only. onRefused_ is then called before
    // the constructor returns.
    if (!storage_) {
        refused(refusal.empty() ? std::string("no storage") : refusal);
        return;
    }
    load();
}

void JournalStore::loadValue(std::string_view key, std::string_view item) {
    if (item[0] == 's') {
        values_.setString(key, item.substr(2));
    } else {
        // The item has passed validItem, so the parse cannot fail; the 2 skips the tag.
        std::int32_t value = 0;
        std::from_chars(item.data() + 2, item.data() + item.size(), value);
        values_.setInt(key, value);
    }
}

void JournalStore::load() {
    std::vector<Write> group;
    bool journalLeft = false;
    if (const auto journal = storage_->get(journalKey)) {
        // Decoding comes before the items are read, but the group is applied after them. A journal
        // that cannot be decoded is moved aside, so the next open does not meet it again.
        if (decodeJournal(*journal, group)) {
            journalLeft = true;
        } else if (keepAside(std::string(journalKey), *journal, true)) {
            Log::error("store: an unfinished group of writes could not be read; kept it aside "
                       "and read the values as they are");
        }
    }
    for (const std::string& key : storage_->keys()) {
        if (key.size() <= valuePrefix.size() || key.compare(0, valuePrefix.size(), valuePrefix) != 0)
            continue;
        const auto item = storage_->get(key);
        if (!item) continue;
        if (validItem(*item))
            loadValue(std::string_view(key).substr(valuePrefix.size()), *item);
        else
            keepAside(key, *item, true);
    }
    if (journalLeft) replay(group);
    // Catches a failure that the storage reports only after the calls above, so it is made known
    // at opening and not at the first write.
    stillPersistent();
}

// The group the last page left unfinished: its values win over the items (the game saw them), and
// they go down in place before the journal goes. A storage that refuses keeps the journal, so the
// next open tries again.
void JournalStore::replay(const std::vector<Write>& group) {
    // Memory takes the whole group before the storage is touched, so the game sees all of it even
    // if an item is refused below. Of two writes to one key, the later wins.
    for (const auto& [key, item] : group) {
        if (!item)
            values_.erase(key);
        else
            loadValue(key, *item);
    }
    Log::info("store: finished a group of " + std::to_string(group.size()) +
              " writes that the last session left unfinished");
    for (const auto& [key, item] : group) {
        const std::string name = std::string(valuePrefix) + key;
        if (!(item ? storage_->set(name, *item) : storage_->remove(name))) {
            refused(storage_->error());
            return;
        }
    }
    // The journal goes last. If the page closes before that, the next open repeats the group, and
    // setting the same values again does no harm.
    if (!storage_->remove(journalKey) || !storage_->commit(true)) refused(storage_->error());
}

bool JournalStore::keepAside(const std::string& key, const std::string& item, bool removeOriginal) {
    std::string aside;
    // Takes the first free number, so an earlier copy is never overwritten: a second bad item
    // under the same key gets 2 if 1 is taken.
    for (int n = 1;; ++n) {
        aside = std::string(keptPrefix) + std::to_string(n) + "/" + key;
        if (!storage_->get(aside)) break;
    }
    // The copy is written before the original is removed, and a failed copy stops the chain, so
    // the value is never without a place. A failure here is logged but does not end persistence.
    if (!storage_->set(aside, item) || (removeOriginal && !storage_->remove(key)) ||
        !storage_->commit(false)) {
        Log::error("store: " + quoted(key) + " in the browser's storage is not a saved value of this game " +
                   "and could not be kept aside (" + storage_->error() + "); left where it is");
        return false;
    }
    Log::error("store: " + quoted(key) + " in the browser's storage is not a saved value of this game; " +
               "kept it aside as " + quoted(aside));
    return true;
}

void JournalStore::refused(const std::string& why) {
    // Only the first refusal is logged and passed on. The flag is cleared before the callback
    // runs, so saves made from the callback stay in memory.
    if (!persistent_) return;
    persistent_ = false;
    Log::error("store: the browser refuses to keep saved state (" + why +
               "); progress is kept for this session only");
    if (onRefused_) onRefused_();
}

bool JournalStore::persistent() const {
    // Being const, this cannot record a late failure as stillPersistent does, so it asks the
    // storage each time. storage_ is null when the store was opened without one.
    return persistent_ && !(storage_ && storage_->failedLater());
}

// A storage that writes behind the game's back may have refused since the last write.
bool JournalStore::stillPersistent() {
    // No null check is needed: a missing storage has already cleared persistent_ in the
    // constructor.
    if (persistent_ && storage_->failedLater()) refused(storage_->error());
    return persistent_;
}

// ---- Reads ---------------------------------------------------------------------------------

std::int32_t JournalStore::getInt(std::string_view key) const {
    const StoreValues::Value* value = values_.find(key);
    // insert reports whether the key is new to misread_, which getString shares, so a key is
    // warned about once however often and in whichever way it is misread.
    if (value && std::holds_alternative<std::string>(*value) && misread_.insert(std::string(key)).second)
        Log::warning("store: " + quoted(key) + " holds a text where a number is read; read as 0");
    return values_.getInt(key);
}

std::string JournalStore::getString(std::string_view key) const {
    const StoreValues::Value* value = values_.find(key);
    if (value && std::holds_alternative<std::int32_t>(*value) && misread_.insert(std::string(key)).second)
        Log::warning("store: " + quoted(key) + " holds a number where a text is read; read as empty");
    return values_.getString(key);
}

// ---- Writes --------------------------------------------------------------------------------

void JournalStore::keepOtherKind(std::string_view key, char kind) {
    // Saves a copy of the stored item when a write is about to change its kind: setInt over
    // "s:abc" first puts that text aside. The original stays, since the write itself replaces it.
    // The check reads the storage, so inside a group it sees the item from before the group.
    if (!values_.has(key) || !stillPersistent()) return;
    const std::string name = std::string(valuePrefix) + std::string(key);
    const auto item = storage_->get(name);
    if (!item || item->empty() || (*item)[0] == kind) return;
    keepAside(name, *item, false);
}

void JournalStore::put(std::string_view key, std::optional<std::string> item) {
    if (!stillPersistent()) return;
    // Memory already has the new value; the storage gets it when writeAtomically ends. An empty
    // optional stands for a removal.
    if (inGroup_) {
        group_.emplace_back(std::string(key), std::move(item));
        return;
    }
    const std::string name = std::string(valuePrefix) + std::string(key);
    if (!(item ? storage_->set(name, *item) : storage_->remove(name)) || !storage_->commit(false))
        refused(storage_->error());
}

void JournalStore::setInt(std::string_view key, std::int32_t value) {
    // This must come before both steps below: it needs to know whether the key existed, and the
    // old item must still be in the storage.
    keepOtherKind(key, 'i');
    values_.setInt(key, value);
    put(key, intItem(value));
}

void JournalStore::setString(std::string_view key, std::string_view value) {
    keepOtherKind(key, 's');
    values_.setString(key, value);
    put(key, "s:" + std::string(value));
}

void JournalStore::deleteKey(std::string_view key) {
    values_.erase(key);
    put(key, std::nullopt);
}

bool JournalStore::writeAtomically(const std::function<void()>& writes) {
    if (inGroup_) { // a group inside a group is part of the outer one
        writes();
        // The inner writes have only been collected so far, so the result tells whether the store
        // is persistent, not that they have been stored.
        return persistent();
    }
    inGroup_ = true;
    group_.clear();
    writes();
    inGroup_ = false;
    std::vector<Write> group = std::move(group_);
    group_.clear();
    // False means that the group will not outlast the session; memory keeps its values all the
    // same.
    if (!stillPersistent()) return false;
    if (group.empty()) return true;
    // Journal first, then the items, then the journal goes: a page closed in between replays it.
    if (!storage_->set(journalKey, encodeJournal(group)) || !storage_->commit(true)) {
        // The caller is told that the group was not kept, so the journal is taken back if
        // possible, lest the next open apply it.
        storage_->remove(journalKey);
        refused(storage_->error());
        return false;
    }
    for (const auto& [key, item] : group) {
        const std::string name = std::string(valuePrefix) + key;
        if (!(item ? storage_->set(name, *item) : storage_->remove(name))) {
            // The journal holds the whole group: the next open applies it. Nothing written after
            // this may land under it, so the rest of the session stays in memory.
            refused(storage_->error());
            return true;
        }
    }
    // A failure here still counts as success, since either the items or the journal hold the
    // group. refused() also stops later writes, which a leftover journal would overrule at the
    // next open.
    if (!storage_->remove(journalKey) || !storage_->commit(true)) refused(storage_->error());
    return true;
}

void JournalStore::flush() {
    // A late failure is checked first, so a store that has stopped persisting does not commit
    // again.
    if (stillPersistent() && !storage_->commit(true)) refused(storage_->error());
}

} // namespace platform
