#pragma once
// A memory store that can refuse its groups of writes the way a store on a failing disk does,
// and counts the requests to sync, for the callers' tests.

#include "platform/store/memoryStore.hpp"

#include <functional>

namespace testSupport {

class ScriptedStore : public platform::MemoryStore {
  public:
    enum class Groups {
        saved,        // a group reaches the device
        neverRun,     // the group could not begin: nothing changes, not even in memory
        keptInMemory, // the group runs but is kept for this session only
    };
    Groups groups = Groups::saved;
    bool keptForSession = false; // what sessionOnly() answers
    int flushes = 0;

    bool writeAtomically(const std::function<void()>& writes) override {
        if (groups != Groups::neverRun) writes();
        return groups == Groups::saved;
    }
    void flush() override { ++flushes; }
    bool sessionOnly() const override { return keptForSession; }
};

} // namespace testSupport
