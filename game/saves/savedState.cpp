#include "game/saves/savedState.hpp"

#include "platform/core/log.hpp"

#include <string>

namespace game {

bool runFirstRunSetUp(Store& store) {
    if (store.getInt(keys::newPlayerSetUpStatus) != 0) return false;

    // This order is part of the saved-state format that existing installations were set up with;
    // keep it as it is. The marker goes first, so the writes land together or not at all: a crash
    // in between must not leave a store marked as set up with half its values missing.
    if (store.writeAtomically([&store] { writeFirstRunValues(store); })) return true;
    // Nothing of it reached the disk, the marker neither: the next start sets up again. The
    // values may still stand in memory for this session (a store that cannot write keeps them).
    const bool inMemory = store.getInt(keys::newPlayerSetUpStatus) != 0;
    Log::warning(std::string("first-run set-up: the starting values could not be saved") +
                 (inMemory ? ", they hold for this session only" : "") +
                 "; set-up runs again at the next start");
    return inMemory;
}

SavedState savedState() {
    // The one place the game looks the store up: the front end (or a test) installs it, and
    // everything else reads the saved values through this view.
    return SavedState(Store::active());
}

void writeFirstRunValues(Store& store) {
    for (const FirstRunValue& value : firstRunValues) {
        if (value.isText)
            store.setString(value.key, value.text);
        else
            store.setInt(value.key, value.number);
    }

    if (store.getInt(keys::newPlayerStatus) == 1) store.deleteKey(keys::newPlayerStatus);
}

} // namespace game
