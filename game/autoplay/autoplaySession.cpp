#include "game/autoplay/autoplaySession.hpp"

#include "game/scenes/sceneNames.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace game {

AutoplaySession::AutoplaySession(uint64_t seed) : player_(Autoplayer::Config{.seed = seed}) {
    player_.onRunFinished = [this](const Autoplayer::Run& run) {
        std::printf("autoplay run %zu: %s\n", player_.runs().size(), Autoplayer::describe(run).c_str());
        std::fflush(stdout);
    };
}

void AutoplaySession::beforeFrame(platform::EngineHost& host) {
    // The Autoplayer plays runs: from wherever the program starts (the start-up scene has written
    // the first-run values by now) it goes straight to the run scene.
    if (!sentToRun_) {
        sentToRun_ = true;
        platform::Engine& engine = host.engine();
        if (engine.activeScene().name() != gameSceneName && engine.hasScene(gameSceneName))
            engine.loadScene(gameSceneName);
    }
    player_.beforeFrame();
}

std::string AutoplaySession::summary() const {
    std::vector<int> scores;
    for (const Autoplayer::Run& run : player_.runs())
        scores.push_back(run.score);
    if (scores.empty()) return "autoplay: no run finished";
    std::sort(scores.begin(), scores.end());
    const size_t n = scores.size();
    const double median = n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
    char line[120];
    std::snprintf(line, sizeof line, "autoplay: %zu runs, median score %g, best %d", n, median,
                  scores.back());
    return line;
}

} // namespace game
