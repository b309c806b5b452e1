#include "game/saves/savedState.hpp"

namespace game {

bool runFirstRunSetUp(Store& store) {
    if (store.getInt(keys::NewPlayerSetUp_Status) != 0) return false;

    // This order is part of the saved-state format that existing installations were set up with;
    // keep it as it is. The marker goes first, so the writes land together or not at all: a crash
    // in between must not leave a store marked as set up with half its values missing.
    store.writeAtomically([&store] { writeFirstRunValues(store); });
    return true;
}

void writeFirstRunValues(Store& store) {
    store.setInt(keys::NewPlayerSetUp_Status, 1);
    store.setString(keys::current_language, "English");
    store.setInt(keys::Sound_Status, 1);
    store.setString(keys::All_Unlocked_Ballskin_IDs, "0,1");
    store.setInt(keys::CurrentBall_skin, 0);
    store.setInt(keys::iCoins_available, 0);
    store.setString(keys::All_Unlocked_Worldtypes_IDs, "0");
    store.setInt(keys::Current_Worldtype, 0);
    store.setInt(keys::Highscore, 0);
    store.setInt(keys::playerHasLoggedInOnce, 0);
    store.setInt(keys::numberOfGameOver, 0);
    store.setInt(keys::Accepted_privacy_policy, 0);
    store.setInt(keys::PlayCount, 1);
    store.setInt(keys::ControlType, 1);
    store.setString(keys::TutorialMode, savedTrue);
    store.setString(keys::Last_Rank, "");
    store.setInt(keys::AllowedToShowRating, 0);
    store.setString(keys::doHighScoreCelebrationInHome, savedFalse);
    store.setInt(keys::InstatitialAdsPlayedCount, 0);

    if (store.getInt(keys::NewPlayer_Status) == 1) store.deleteKey(keys::NewPlayer_Status);
}

} // namespace game
