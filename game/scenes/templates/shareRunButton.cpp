/*
 * Puts a round button on the game-end menu and adds the component that handles sharing to the same
 * object.
 */
#include "game/scenes/templates/shareRunButton.hpp"

#include "game/replay/shareRunButton.hpp"
#include "game/scenes/uiKit.hpp"

namespace game {
namespace {

constexpr float diameter = 130.f;
// Both values are negative because the anchor {1, 1} is the corner, and the menu lies left and
// down.
constexpr glm::vec2 position{-95.f, -95.f}; // from the menu's top right corner

} // namespace

void addShareRunButton(GameObject& gameEndMenu) {
    Button& button = ui::roundButton(gameEndMenu.transform(), "Share Run Button", ui::icons::share, diameter,
                                     {1.f, 1.f}, position, ui::palette::secondary);
    auto& share = button.gameObject().addComponent<ShareRunButton>();
    share.button = Ref<Button>(button);
}

} // namespace game
