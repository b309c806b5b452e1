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
    store.setInt(keys::newPlayerSetUpStatus, 1);
    store.setString(keys::currentLanguage, "English");
    store.setInt(keys::soundStatus, 1);
    store.setString(keys::unlockedBallSkinIds, "0,1");
    store.setInt(keys::currentBallSkin, 0);
    store.setInt(keys::iCoinsAvailable, 0);
    store.setString(keys::unlockedWorldTypeIds, "0");
    store.setInt(keys::currentWorldType, 0);
    store.setInt(keys::highScore, 0);
    store.setInt(keys::playerHasLoggedInOnce, 0);
    store.setInt(keys::numberOfGameOver, 0);
    store.setInt(keys::acceptedPrivacyPolicy, 0);
    store.setInt(keys::playCount, 1);
    store.setInt(keys::controlType, 1);
    store.setString(keys::tutorialMode, savedTrue);
    store.setString(keys::lastRank, "");
    store.setInt(keys::allowedToShowRating, 0);
    store.setString(keys::doHighScoreCelebrationInHome, savedFalse);
    store.setInt(keys::interstitialAdvertsPlayed, 0);

    if (store.getInt(keys::newPlayerStatus) == 1) store.deleteKey(keys::newPlayerStatus);
}

} // namespace game
