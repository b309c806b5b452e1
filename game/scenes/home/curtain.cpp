#include "game/scenes/home/curtain.hpp"

#include "game/curtains/homeCurtain.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/uiKit.hpp"

namespace game {
namespace {

// ---- Curtain tuning (canvas units of the 1080 x 1920 reference) ---------------------------------
constexpr float restX = -1500.f;     // off the screen on phones and 3:4 tablets
constexpr float sweepSpeed = 3000.f; // half a second to reveal or to cover
// --------------------------------------------------------------------------------------------------

} // namespace

HomeCurtainObjects buildHomeCurtain(Scene& scene) {
    HomeCurtainObjects parts;
    GameObject& canvas = ui::canvas(scene, "Loading Screen Canvas", curtainSortOrder);
    parts.canvas = &canvas;
    GameObject& curtainObject = buildCurtainGraphic(canvas.transform(), savedState().currentWorldType());
    auto& curtain = curtainObject.addComponent<HomeCurtain>();
    curtain.initialPosition = {0.f, 0.f, 0.f};
    curtain.finalPosition = {restX, 0.f, 0.f};
    curtain.transitionSpeed = sweepSpeed;
    parts.curtain = &curtain;
    return parts;
}

} // namespace game
