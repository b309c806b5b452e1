// hopline_verify.js: the browser build's code stepping replays again under node, so a replay
// recorded by the desktop or headless build is checked by the very code a browser runs (and one
// recorded in a browser by the desktop's). Usage: node hopline_verify.js FILE...; exit status
// as `hopline --verify` gives it (the worst of the files).
#include "game/replay/replaySession.hpp"
#include "game/replay/replayVerify.hpp"

#include <cstdio>
#include <iostream>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: node hopline_verify.js FILE...\n";
        return 2;
    }
    int worst = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        std::cout << argv[i] << "\n";
        if (!game::readReplayFile(argv[i], bytes, error)) {
            std::cout << "replay: " << error << "\n";
            worst = 2;
            continue;
        }
        const game::ReplayVerdict verdict = game::verifyReplay(bytes);
        std::cout << game::describeVerdict(verdict);
        worst = std::max(worst, int(verdict.kind));
    }
    std::cout << "build " << game::currentBuildId() << "\n";
    return worst;
}
