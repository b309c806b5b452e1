#include "game/windows/worldTypeShopButton.hpp"

#include "game/windows/windowOpening.hpp"

namespace game {

void WorldTypeShopButton::OpenWorldTypeShop_Clicked() {
    openHomeWindow(worldTypeShopWindow.get());
}

void WorldTypeShopButton::CloseWorldTypeShop_Clicked() {
    closeHomeWindow();
}

} // namespace game
