/*
 * Click handlers that pass the world type window to openHomeWindow and close through
 * closeHomeWindow, which takes no window argument.
 */
#include "game/shops/main_button_worldtypeshop_click_hanlder.hpp"

#include "game/shops/windowOpening.hpp"

namespace game {

void main_button_worldtypeshop_click_hanlder::OpenWorldTypeShop_Clicked() {
    openHomeWindow(worldTypeShopWindow.get());
}

void main_button_worldtypeshop_click_hanlder::CloseWorldTypeShop_Clicked() {
    closeHomeWindow();
}

} // namespace game
