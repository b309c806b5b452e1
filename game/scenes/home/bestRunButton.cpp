#include "game/scenes/home/bestRunButton.hpp"

#include "game/replay/bestRunButton.hpp"
#include "game/scenes/uiKit.hpp"

namespace game {
namespace {

constexpr float diameter = 124.f;
constexpr glm::vec2 position{-450.f, -40.f}; // from the top right corner: left of the wallet

} // namespace

void buildBestRunButton(platform::Transform& panelRoot) {
    Button& button = ui::roundButton(panelRoot, "Best Run Button", ui::icons::film, diameter, {1.f, 1.f},
                                     position, ui::palette::gold);
    auto& best = button.gameObject().addComponent<BestRunButton>();
    best.button = Ref<Button>(button);
}

} // namespace game
