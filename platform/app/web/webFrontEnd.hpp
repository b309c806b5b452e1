#pragma once
// The web front end: the game in a browser page. One full-window WebGL2 canvas, the page's
// touches, mouse and keys, Web Audio through OpenAL, localStorage for the saved state, frames
// paced by requestAnimationFrame. Returns at once: the browser calls the frames from then on.
#include "platform/app/gameRunner.hpp"

namespace platform {

int runWeb(const GameDefinition& game);

} // namespace platform
