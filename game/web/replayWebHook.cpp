// The page's view of the replays (window.hopline.lastReplay() in the test hook): the browser
// tests take the replay of a run they played, to check it verifies on the desktop build too.
#include "game/replay/replaySession.hpp"

#include <emscripten.h>

extern "C" {

// The bytes of the last finished run's replay; their count in *size (0 before the first).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* hoplineTestLastReplay(int* size) {
    const std::vector<std::uint8_t>& bytes = game::ReplaySession::lastReplay();
    *size = static_cast<int>(bytes.size());
    return bytes.data();
}
}
