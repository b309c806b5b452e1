#pragma once
// The run scene's curtain (its own canvas above every other UI of the game, the sweep in the
// world's colours with the two loading icons), the compulsory advert manager, and the advert
// wrapper's object. The curtain graphic is shared with the home curtain.

#include "game/curtains/curtainLook.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <glm/glm.hpp>

namespace game {

class RunCurtain;
class CompulsoryAdvert;
class RunManager;

// Above the game's windows and dialogs, below the services' own screens (an advert shown while
// the curtain holds must be seen).
inline constexpr int curtainSortOrder = 20000;

// The curtain sky of the world type (index as in the world shop); world 0's for one out of range.
CurtainColours curtainColours(int worldType);

// Lays the curtain graphic (stretched over `canvas`, the two hidden loading icons as its first
// two children, a title) and gives it its look (a CurtainLook) for the world type. Returns the
// curtain object.
GameObject& buildCurtainGraphic(Transform& canvas, int worldType);

// The curtain's own canvas ("Loading Screen Canvas", at curtainSortOrder) with the curtain graphic
// in the saved world type's look, as every scene's curtain starts.
struct CurtainCanvas {
    GameObject* canvas = nullptr;
    GameObject* curtain = nullptr;
};
CurtainCanvas buildCurtainCanvas(Scene& scene);

struct GameCurtain {
    GameObject* canvas = nullptr;
    RunCurtain* curtain = nullptr;
    CompulsoryAdvert* compulsoryAdvert = nullptr;
};
// The curtain canvas and the compulsory advert manager of "GameScene", in the current world
// type's colours. With a run manager, both are wired to it and it to them (its
// loadingScreenCanvas and runCurtain).
GameCurtain buildGameCurtain(Scene& scene, RunManager* manager);

// The advert wrapper on a root object of its own. Every scene may hold one: the first one made
// lives for the whole process and later ones remove themselves.
GameObject& buildAdvertPlayer(Scene& scene);

} // namespace game
