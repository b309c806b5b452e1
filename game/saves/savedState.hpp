#pragma once
// The saved state's vocabulary: every key the game keeps between launches, named once here so
// no class spells a key by hand; SavedState, the typed view the game reads and writes them
// through; and the first-run set-up that gives a fresh installation (or an erased one) its
// starting values.

#include "game/prelude.hpp"
#include "platform/store/store.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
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

// A key's first-run value: an integer, or a text where isText.
struct FirstRunValue {
    std::string_view key;
    bool isText = false;
    std::int32_t number = 0;
    std::string_view text;
};

// The first-run values, in the order the set-up writes them. This order is part of the
// saved-state format that existing installations were set up with; keep it as it is.
inline constexpr std::array<FirstRunValue, 19> firstRunValues{{
    {.key = keys::newPlayerSetUpStatus, .number = 1}, // first: see runFirstRunSetUp
    {.key = keys::currentLanguage, .isText = true, .text = "English"},
    {.key = keys::soundStatus, .number = 1},
    {.key = keys::unlockedBallSkinIds, .isText = true, .text = "0,1"},
    {.key = keys::currentBallSkin, .number = 0},
    {.key = keys::iCoinsAvailable, .number = 0},
    {.key = keys::unlockedWorldTypeIds, .isText = true, .text = "0"},
    {.key = keys::currentWorldType, .number = 0},
    {.key = keys::highScore, .number = 0},
    {.key = keys::playerHasLoggedInOnce, .number = 0},
    {.key = keys::numberOfGameOver, .number = 0},
    {.key = keys::acceptedPrivacyPolicy, .number = 0},
    {.key = keys::playCount, .number = 1},
    {.key = keys::controlType, .number = 1},
    {.key = keys::tutorialMode, .isText = true, .text = savedTrue},
    {.key = keys::lastRank, .isText = true, .text = ""},
    {.key = keys::allowedToShowRating, .number = 0},
    {.key = keys::doHighScoreCelebrationInHome, .isText = true, .text = savedFalse},
    {.key = keys::interstitialAdvertsPlayed, .number = 0},
}};

// The game's saved values by name, over one store. Each accessor reads or writes its key as the
// game always has (the stored values are the format of every save out there: integers stay
// integers, "True"/"False" flags stay strings). A view is a pointer's worth: take one where it is
// needed (savedState() for the store the front end installed) rather than keep it.
class SavedState {
  public:
    explicit SavedState(Store& store) : store_(&store) {}

    Store& store() const { return *store_; }

    // Set-up marker: false until the first-run values are written; clearing it erases the game
    // at the next start-up.
    bool setUp() const { return store_->getInt(keys::newPlayerSetUpStatus) != 0; }
    void requestFirstRunSetUp() { store_->setInt(keys::newPlayerSetUpStatus, 0); }

    std::string language() const { return store_->getString(keys::currentLanguage); }
    void setLanguage(std::string_view language) { store_->setString(keys::currentLanguage, language); }

    // 1 is on; any other value is off.
    int soundStatus() const { return store_->getInt(keys::soundStatus); }
    bool soundOn() const { return soundStatus() == 1; }
    void setSoundStatus(int status) { store_->setInt(keys::soundStatus, status); }

    std::string unlockedBallSkins() const { return store_->getString(keys::unlockedBallSkinIds); }
    int currentBallSkin() const { return store_->getInt(keys::currentBallSkin); }
    std::string unlockedWorldTypes() const { return store_->getString(keys::unlockedWorldTypeIds); }
    int currentWorldType() const { return store_->getInt(keys::currentWorldType); }
    void setCurrentWorldType(int worldType) { store_->setInt(keys::currentWorldType, worldType); }
    // The world type that is current once the first-run set-up has run: the saved one, or the
    // first-run value while the set-up is still to come (a first start, or just after an erase).
    int worldTypeOnceSetUp() const { return setUp() ? currentWorldType() : 0; }

    // The balance as stored; counters::iCoins reads it within the bank's limit.
    int iCoins() const { return store_->getInt(keys::iCoinsAvailable); }
    void setICoins(int amount) { store_->setInt(keys::iCoinsAvailable, amount); }

    int highScore() const { return store_->getInt(keys::highScore); }
    void setHighScore(int score) { store_->setInt(keys::highScore, score); }

    bool playerHasLoggedInOnce() const { return store_->getInt(keys::playerHasLoggedInOnce) != 0; }
    void setPlayerHasLoggedInOnce() { store_->setInt(keys::playerHasLoggedInOnce, 1); }

    int numberOfGameOver() const { return store_->getInt(keys::numberOfGameOver); }
    void setNumberOfGameOver(int count) { store_->setInt(keys::numberOfGameOver, count); }

    bool acceptedPrivacyPolicy() const { return store_->getInt(keys::acceptedPrivacyPolicy) != 0; }
    void acceptPrivacyPolicy() { store_->setInt(keys::acceptedPrivacyPolicy, 1); }

    void setPlayCount(int count) { store_->setInt(keys::playCount, count); }

    // 1 (the first-run value) steers with the two buttons, 0 by swiping.
    int controlType() const { return store_->getInt(keys::controlType); }
    void setControlType(int type) { store_->setInt(keys::controlType, type); }

    bool tutorialMode() const { return store_->getString(keys::tutorialMode) == savedTrue; }
    void setTutorialMode(bool on) { store_->setString(keys::tutorialMode, on ? savedTrue : savedFalse); }

    // The English name of the rank last shown in the home menu ("" before the first).
    std::string lastRank() const { return store_->getString(keys::lastRank); }
    void setLastRank(std::string_view name) { store_->setString(keys::lastRank, name); }

    // How many finished runs the rating question has waited through (see RunManager).
    int allowedToShowRating() const { return store_->getInt(keys::allowedToShowRating); }
    void setAllowedToShowRating(int count) { store_->setInt(keys::allowedToShowRating, count); }

    bool highScoreCelebrationDue() const {
        return store_->getString(keys::doHighScoreCelebrationInHome) == savedTrue;
    }
    void setHighScoreCelebrationDue(bool due) {
        store_->setString(keys::doHighScoreCelebrationInHome, due ? savedTrue : savedFalse);
    }

    void setInterstitialAdvertsPlayed(int count) { store_->setInt(keys::interstitialAdvertsPlayed, count); }

    std::string bestRunReplay() const { return store_->getString(keys::bestRunReplay); }
    void setBestRunReplay(std::string_view text) { store_->setString(keys::bestRunReplay, text); }

    bool hapticsOff() const { return store_->getInt(keys::hapticsOff) != 0; }
    void setHapticsOff(bool off) { store_->setInt(keys::hapticsOff, off ? 1 : 0); }
    bool reducedMotion() const { return store_->getInt(keys::reducedMotion) == 1; }
    void setReducedMotion(bool on) { store_->setInt(keys::reducedMotion, on ? 1 : 0); }
    bool largerText() const { return store_->getInt(keys::largerText) == 1; }
    void setLargerText(bool on) { store_->setInt(keys::largerText, on ? 1 : 0); }

    // A shop's owned list and its chosen item, under the keys the shop is given (the skins' or
    // the world types' above).
    std::string indexList(std::string_view listKey) const { return store_->getString(listKey); }
    void setIndexList(std::string_view listKey, std::string_view list) { store_->setString(listKey, list); }
    int chosen(std::string_view chosenKey) const { return store_->getInt(chosenKey); }
    void setChosen(std::string_view chosenKey, int item) { store_->setInt(chosenKey, item); }

    // A group of writes that reach the device together or not at all (see Store::writeAtomically).
    bool writeAtomically(const std::function<void()>& writes) { return store_->writeAtomically(writes); }
    // Every write so far made to survive a power cut (a quiet moment: pause, the end of a run).
    void flush() { store_->flush(); }

  private:
    Store* store_;
};

// The saved state of the store the front end installed (a memory stand-in until it does).
SavedState savedState();

// Writes every first-run value, in their fixed order, when the set-up marker reads 0; otherwise
// touches nothing (even if other keys are missing). Returns true when the values are in effect;
// a group the store could not save is logged and left for the next start to set up again.
bool runFirstRunSetUp(Store& store);
// The first-run values (firstRunValues, in their order; runFirstRunSetUp writes them as one group),
// then the older set-up marker removed where it reads 1.
void writeFirstRunValues(Store& store);

} // namespace game
