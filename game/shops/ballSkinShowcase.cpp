#include "game/shops/ballSkinShowcase.hpp"

#include "game/saves/savedState.hpp"

namespace game {

void BallSkinShowcase::start() {
    skinInFocus = savedState().currentBallSkin();
    // A skin the save names but the list lacks (a damaged save) shows skin 0, as the ball does.
    if (skinInFocus < 0 || skinInFocus >= static_cast<int>(allBallSkinsForShowcase.size())) {
        Log::warning("BallSkinShowcase: ball skin " + std::to_string(skinInFocus) +
                     " is unknown, showing skin 0");
        skinInFocus = 0;
    }
    setModelShown(skinInFocus, true);
}

void BallSkinShowcase::showcaseBallSkin(int skinID) {
    setModelShown(skinInFocus, false);
    skinInFocus = skinID;
    setModelShown(skinID, true);
}

void BallSkinShowcase::setModelShown(int skinID, bool shown) {
    // A damaged save can name a skin that has no model: show nothing rather than crash.
    if (skinID < 0 || skinID >= static_cast<int>(allBallSkinsForShowcase.size())) {
        if (shown) Log::warning("BallSkinShowcase: no model for skin " + std::to_string(skinID));
        return;
    }
    if (GameObject* model = allBallSkinsForShowcase[static_cast<size_t>(skinID)].get())
        model->setActive(shown);
}

} // namespace game
