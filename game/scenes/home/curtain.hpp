#pragma once
// The home scene's curtain: its own canvas above every other UI of the home menu, the sweep in the
// world's colours with the two loading icons. The scene opens covered; the curtain slides away to
// rest off the screen on the left and comes back from there to start a run or erase the data.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class HomeCurtain;

struct HomeCurtainObjects {
    GameObject* canvas = nullptr;
    HomeCurtain* curtain = nullptr;
};
// In the current world type's colours. The home controller and the music player are the scene's
// to wire (curtain->homeManager, curtain->musicManager, and the controller's loadingScreenCanvas).
HomeCurtainObjects buildHomeCurtain(Scene& scene);

} // namespace game
