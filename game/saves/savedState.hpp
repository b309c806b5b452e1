#pragma once
// The saved state's vocabulary: every key the game keeps between launches, named once here so
// no class spells a key by hand, and the first-run set-up that gives a fresh installation (or an
// erased one) its starting values.

#include "game/prelude.hpp"
#include "platform/store/store.hpp"

#include <string_view>

namespace game {
namespace keys {

// Set-up marker: 0 or absent means the first-run values are written at the next start-up.
inline constexpr std::string_view newPlayerSetUpStatus = "NewPlayerSetUp_Status";
inline constexpr std::string_view currentLanguage = "current_language";
inline constexpr std::string_view soundStatus = "Sound_Status";
inline constexpr std::string_view unlockedBallSkinIds = "All_Unlocked_Ballskin_IDs";
inline constexpr std::string_view currentBallSkin = "CurrentBall_skin";
inline constexpr std::string_view iCoinsAvailable = "iCoins_available";
inline constexpr std::string_view unlockedWorldTypeIds = "All_Unlocked_Worldtypes_IDs";
inline constexpr std::string_view currentWorldType = "Current_Worldtype";
inline constexpr std::string_view highScore = "Highscore";
inline constexpr std::string_view playerHasLoggedInOnce = "playerHasLoggedInOnce";
inline constexpr std::string_view numberOfGameOver = "numberOfGameOver";
inline constexpr std::string_view acceptedPrivacyPolicy = "Accepted_privacy_policy";
inline constexpr std::string_view playCount = "PlayCount";
inline constexpr std::string_view controlType = "ControlType";
inline constexpr std::string_view tutorialMode = "TutorialMode";
inline constexpr std::string_view lastRank = "Last_Rank";
inline constexpr std::string_view allowedToShowRating = "AllowedToShowRating";
inline constexpr std::string_view doHighScoreCelebrationInHome = "doHighScoreCelebrationInHome";
// The stored key really is spelt this way in every saved state out there; do not correct it.
inline constexpr std::string_view interstitialAdvertsPlayed = "InstatitialAdsPlayedCount";
// The best finished run's replay (base64url), for "watch your best run"; replaced whole.
inline constexpr std::string_view bestRunReplay = "BestRunReplay";
// The player's comfort settings. Absent reads 0: vibration on, full motion, text at its
// size, as before they existed.
inline constexpr std::string_view hapticsOff = "Haptics_Off";
inline constexpr std::string_view reducedMotion = "Reduced_Motion";
inline constexpr std::string_view largerText = "Larger_Text";
// An older set-up marker that only the first-run set-up still removes.
inline constexpr std::string_view newPlayerStatus = "NewPlayer_Status";

} // namespace keys

// String flags are compared exactly against this ("true" does not count).
inline constexpr std::string_view savedTrue = "True";
inline constexpr std::string_view savedFalse = "False";

// Writes every first-run value, in their fixed order, when the set-up marker reads 0; otherwise
// touches nothing (even if other keys are missing). Returns true when the values are in effect;
// a group the store could not save is logged and left for the next start to set up again.
bool runFirstRunSetUp(Store& store);
// The world type that is current once the first-run set-up has run: the saved one, or the
// first-run value while the set-up is still to come (a first start, or just after an erase).
int worldTypeOnceSetUp(const Store& store);
// The first-run values themselves, in their order (runFirstRunSetUp writes them as one group).
void writeFirstRunValues(Store& store);

} // namespace game
