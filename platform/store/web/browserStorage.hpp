#pragma once
// The page's saved state as a KeyValueStorage: the copy that browserStorage.js read from
// IndexedDB (or localStorage, where IndexedDB cannot be opened) before the game started, written
// back to the browser's store in one transaction per commit.

#include "platform/store/keyValueStorage.hpp"

namespace platform {

class BrowserStorage : public KeyValueStorage {
  public:
    // False when the browser offers no storage at all; refusal() says why.
    static bool available();
    static std::string refusal();
    // "indexedDB" or "localStorage".
    static std::string kind();
    // Items an earlier build's localStorage held, moved over at this start.
    static int movedFromLocalStorage();

    std::vector<std::string> keys() const override;
    std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view value) override;
    bool remove(std::string_view key) override;
    bool commit(bool mustLast) override;
    std::string error() const override;
    bool failedLater() const override;
};

} // namespace platform
