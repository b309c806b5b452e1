#include "game/windows/ballSkinShopButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void BallSkinShopButton::OpenBallSkinShop_Clicked() {
    openHomeWindow(ballSkinShopWindow.get());
}

void BallSkinShopButton::CloseBallSkinShop_Clicked() {
    closeHomeWindow();
}

} // namespace game
