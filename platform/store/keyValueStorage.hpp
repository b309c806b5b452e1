#pragma once
// A flat storage of text items, the shape of the browser's own stores (localStorage, or the
// page's copy of an IndexedDB object store): what JournalStore keeps the saved state in. The web
// build hands it the browser's; the tests hand it a fake that can refuse, fill up or stop.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyValueStorage {
  public:
    virtual ~KeyValueStorage() = default;

    // Every item's key, in no particular order.
    virtual std::vector<std::string> keys() const = 0;
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    // False when the storage refused the change (full, disabled); error() says why.
    virtual bool set(std::string_view key, std::string_view value) = 0;
    virtual bool remove(std::string_view key) = 0;
    // Ends a step: the changes since the last call go to the device together. `mustLast` asks that
    // they survive the browser being killed once the device has them (IndexedDB's strict
    // durability); without it they may wait for the browser's next write-back.
    virtual bool commit(bool mustLast) {
        (void)mustLast;
        return true;
    }
    // Why the last change was refused. A storage that writes behind the game's back (IndexedDB)
    // also reports here a refusal found after commit() returned.
    virtual std::string error() const = 0;
    // True once the storage has refused a change that it accepted at first (see error()).
    virtual bool failedLater() const { return false; }
};

} // namespace platform
