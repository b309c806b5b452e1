// hopline_verify.js: the browser build's code stepping replays again under node, so a replay
// recorded by the desktop or headless build is checked by the very code a browser runs (and one
// recorded in a browser by the desktop's). It can also record autoplayed runs itself.
//
//   node hopline_verify.js FILE...                 exit status as `hopline --verify` gives it
//                                                  (the worst of the files)
//   node hopline_verify.js --record DIR SEED RUNS  RUNS autoplayed runs recorded into DIR
#include "game/autoplay/autoplayer.hpp"
#include "game/replay/replayRecorder.hpp"
#include "game/replay/replaySession.hpp"
#include "game/replay/replayVerify.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/engineHost.hpp"
#include "platform/app/settings.hpp"
#include "platform/store/memoryStore.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

int record(const std::string& dir, std::uint64_t seed, int runs) {
    platform::MemoryStore store;
    game::writeFirstRunValues(store);
    platform::Store::setActive(&store);
    platform::Settings::setActive(platform::Settings());
    int written = 0;
    {
        platform::EngineHost host(platform::HostConfig{.seed = seed, .outputUnused = true});
        game::registerScenes(host.engine());
        game::ReplayRecorder recorder(host.engine());
        recorder.runFinished.add(&recorder, [&](const game::RecordedRun& run) {
            const std::string path = dir + "/wasm-run-" + std::to_string(++written) + ".hlr";
            std::string error;
            if (!game::writeFileAtomically(path, run.bytes, error)) std::cerr << error << "\n";
            std::printf("recorded %s: score %lld, %u frames\n", path.c_str(),
                        static_cast<long long>(run.score), run.frames);
        });
        game::Autoplayer player({.seed = seed, .missProbability = 0.05});
        host.engine().loadSceneNow(game::gameSceneName);
        for (int frame = 0; frame < 60 * 60 * 60 && written < runs; ++frame) {
            player.beforeFrame();
            host.tick(1.f / 60.f);
        }
    }
    platform::Store::setActive(nullptr);
    return written == runs ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::string(argv[1]) == "--record")
        return record(argv[2], std::strtoull(argv[3], nullptr, 10), std::atoi(argv[4]));
    if (argc < 2) {
        std::cerr << "usage: node hopline_verify.js FILE... | --record DIR SEED RUNS\n";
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
