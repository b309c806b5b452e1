/*
 * Click handlers that pass the ball skin window to openHomeWindow and close through
 * closeHomeWindow, which is not told which window.
 */
#include "game/shops/main_button_ballskinshop_click_hanlder.hpp"

#include "game/shops/windowOpening.hpp"

namespace game {

void main_button_ballskinshop_click_hanlder::OpenBallSkinShop_Clicked() {
    openHomeWindow(ballSkinShopWindow.get());
}

void main_button_ballskinshop_click_hanlder::CloseBallSkinShop_Clicked() {
    closeHomeWindow();
}

} // namespace game
