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
inline constexpr std::string_view NewPlayerSetUp_Status = "NewPlayerSetUp_Status";
inline constexpr std::string_view current_language = "current_language";
inline constexpr std::string_view Sound_Status = "Sound_Status";
inline constexpr std::string_view All_Unlocked_Ballskin_IDs = "All_Unlocked_Ballskin_IDs";
inline constexpr std::string_view CurrentBall_skin = "CurrentBall_skin";
inline constexpr std::string_view iCoins_available = "iCoins_available";
inline constexpr std::string_view All_Unlocked_Worldtypes_IDs = "All_Unlocked_Worldtypes_IDs";
inline constexpr std::string_view Current_Worldtype = "Current_Worldtype";
inline constexpr std::string_view Highscore = "Highscore";
inline constexpr std::string_view playerHasLoggedInOnce = "playerHasLoggedInOnce";
inline constexpr std::string_view numberOfGameOver = "numberOfGameOver";
inline constexpr std::string_view Accepted_privacy_policy = "Accepted_privacy_policy";
inline constexpr std::string_view PlayCount = "PlayCount";
inline constexpr std::string_view ControlType = "ControlType";
inline constexpr std::string_view TutorialMode = "TutorialMode";
inline constexpr std::string_view Last_Rank = "Last_Rank";
inline constexpr std::string_view AllowedToShowRating = "AllowedToShowRating";
inline constexpr std::string_view doHighScoreCelebrationInHome = "doHighScoreCelebrationInHome";
// The key really is spelt this way in every saved state out there; do not correct it.
inline constexpr std::string_view InstatitialAdsPlayedCount = "InstatitialAdsPlayedCount";
// An older set-up marker that only the first-run set-up still removes.
inline constexpr std::string_view NewPlayer_Status = "NewPlayer_Status";

} // namespace keys

// String flags are compared exactly against this ("true" does not count).
inline constexpr std::string_view savedTrue = "True";
inline constexpr std::string_view savedFalse = "False";

// Writes every first-run value, in their fixed order, when the set-up marker reads 0; otherwise
// touches nothing (even if other keys are missing). Returns true when it wrote.
bool runFirstRunSetUp(Store& store);
// The first-run values themselves, in their order (runFirstRunSetUp writes them as one group).
void writeFirstRunValues(Store& store);

} // namespace game
