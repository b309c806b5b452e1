/*
 * Passes the button's clicks to the shared home window routines; closing needs no window
 * reference.
 */
#include "game/windows/ballSkinShopButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void BallSkinShopButton::openBallSkinShopClicked() {
    openHomeWindow(ballSkinShopWindow.get());
}

void BallSkinShopButton::closeBallSkinShopClicked() {
    closeHomeWindow();
}

} // namespace game
