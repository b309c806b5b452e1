#pragma once
// The web saved state: the browser's localStorage, one item per key ("hopline/<key>", holding
// "i:<integer>" or "s:<text>"), every value cached in memory at open so reads never leave wasm.
//
// Durability: each write is its own setItem, which the browser keeps once it returns. A group
// (writeAtomically) is first written whole as one journal item, then applied, then the journal is
// removed; a page closed halfway leaves the journal, which the next open applies before reading,
// so a group lands whole or not at all.
//
// Damage: an item under our prefix that is not a value of ours (another script's, a hand edit, a
// cut-off journal) is reported in the log and moved aside under "hopline-kept/<n>/<key>", never
// overwritten in place; the game then reads the key as absent.
//
// Refusal: when the browser will not keep anything (storage disabled, private mode, quota full)
// the store works from memory for the session, says so once in the log and once on the page
// (the page's `hoplineStoreRefused` handler), and play goes on.
#include "platform/store/cachedStore.hpp"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class LocalStorageStore : public CachedStore {
  public:
    LocalStorageStore();

    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    // False when the group did not reach the browser's store (it was refused); the values are kept
    // for the session either way.
    bool writeAtomically(const std::function<void()>& writes) override;
    bool sessionOnly() const override { return !persistent_; }

    // False once the browser refused to keep a value: the rest of the session lives in memory.
    bool persistent() const { return persistent_; }

  private:
    void load();
    void refused(const std::string& why);
    // Writes one item (or removes it when `value` is null) unless a group is open, in which case it
    // joins the group's journal.
    void put(std::string_view key, const char* kind, std::string_view value, bool remove);

    bool persistent_ = true;
    bool inGroup_ = false;
};

} // namespace platform
