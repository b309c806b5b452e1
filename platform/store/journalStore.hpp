#pragma once
// The browser's saved state, kept in a KeyValueStorage: one item per key ("hopline/<key>",
// holding "i:<integer>" or "s:<text>"), every value cached in memory at open so reads never leave
// wasm.
//
// Groups (writeAtomically) are first written whole as one journal item ("hopline~journal"), then
// applied, then the journal is removed; a page closed or killed in between leaves the journal,
// which the next open applies before anything is read, so a group lands whole or not at all. Once
// the journal is down the group is saved: a storage that fills up while applying it leaves the
// journal for the next open and keeps the rest of the session in memory.
//
// Damage: an item under our prefix that is not a value of ours (another script's, a hand edit, a
// cut-off journal) is reported in the log and moved aside alone under
// "hopline-kept/<n>/<key>", never overwritten in place; every other value is read as usual. A key
// read as the other kind than it holds (a text where a number is read) reads as absent with a log
// line, and before the game first writes the key its old item is kept aside too, so nothing is
// overwritten that was never read.
//
// Refusal: when the storage will not keep anything (storage disabled, private mode, quota full)
// the store works from memory for the session, says so once in the log and through `onRefused`,
// and play goes on.

#include "platform/store/cachedStore.hpp"
#include "platform/store/keyValueStorage.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class JournalStore : public CachedStore {
  public:
    static constexpr std::string_view valuePrefix = "hopline/";
    static constexpr std::string_view journalKey = "hopline~journal";
    static constexpr std::string_view keptPrefix = "hopline-kept/";

    // `storage` null: the browser offers none (`refusal` says why); the session lives in memory.
    // `onRefused` is called once, when the store goes over to memory.
    JournalStore(KeyValueStorage* storage, std::string refusal = {}, std::function<void()> onRefused = {});

    std::int32_t getInt(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    // True once the group is on the device: in place, or as a journal the next open applies.
    // False when it never got there; its values are kept for the session either way.
    bool writeAtomically(const std::function<void()>& writes) override;
    // Asks the storage to make every write so far survive the browser being killed.
    void flush() override;
    bool sessionOnly() const override { return !persistent(); }

    // False once the storage refused to keep a value: the rest of the session lives in memory.
    bool persistent() const;

    // A journal's writes: key and its stored item, or no item for a removal.
    using Write = std::pair<std::string, std::optional<std::string>>;
    static std::string encodeJournal(const std::vector<Write>& writes);
    // False when `text` is not a journal of ours (malformed, cut off, a value out of form).
    static bool decodeJournal(std::string_view text, std::vector<Write>& writes);

  private:
    void load();
    void loadValue(std::string_view key, std::string_view item);
    void replay(const std::vector<Write>& group);
    // Moves the item at `key` to the first free "hopline-kept/<n>/<key>"; false when the storage
    // refused (the item then stays where it is).
    bool keepAside(const std::string& key, const std::string& item, bool removeOriginal);
    void refused(const std::string& why);
    bool stillPersistent();
    // Before a write of `kind` ('i' or 's') to `key`: an item of the other kind is kept aside.
    void keepOtherKind(std::string_view key, char kind);
    void put(std::string_view key, std::optional<std::string> item);

    KeyValueStorage* storage_;
    std::function<void()> onRefused_;
    bool persistent_ = true;
    bool inGroup_ = false;
    std::vector<Write> group_;
    // Keys whose stored item has the other kind than the game reads or writes.
    mutable std::set<std::string, std::less<>> misread_;
};

} // namespace platform
