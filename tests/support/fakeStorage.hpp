#pragma once
// A browser storage in memory for JournalStore's tests: it can refuse everything (private mode),
// fill up after a number of changes (quota), or stop taking changes while saying it took them (a
// page closed or killed at that moment).

#include "platform/store/keyValueStorage.hpp"

#include <map>

struct FakeStorage : platform::KeyValueStorage {
    std::map<std::string, std::string, std::less<>> items;
    // Changes taken before it fills up or stops; -1: no end.
    int changesLeft = -1;
    // At the end: false refuses the change (QuotaExceededError), true drops it silently.
    bool stopsSilently = false;
    int commits = 0;
    int lastingCommits = 0;

    std::vector<std::string> keys() const override {
        std::vector<std::string> all;
        for (const auto& [key, value] : items)
            all.push_back(key);
        return all;
    }
    std::optional<std::string> get(std::string_view key) const override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool set(std::string_view key, std::string_view value) override {
        if (!take()) return stopsSilently;
        items[std::string(key)] = std::string(value);
        return true;
    }
    bool remove(std::string_view key) override {
        if (!take() && stopsSilently) return true; // a full storage still lets an item go
        auto it = items.find(key);
        if (it != items.end()) items.erase(it);
        return true;
    }
    bool commit(bool mustLast) override {
        ++commits;
        if (mustLast) ++lastingCommits;
        return true;
    }
    std::string error() const override { return "QuotaExceededError"; }

  private:
    bool take() {
        if (changesLeft == 0) return false;
        if (changesLeft > 0) --changesLeft;
        return true;
    }
};
