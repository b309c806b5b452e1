#include "platform/app/gameRunner.hpp"

#include "platform/app/localServices.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/core/fileCache.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/services.hpp"
#include "platform/store/sqliteStore.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace platform {
namespace {

constexpr float headlessDelta = 1.f / 60.f;

std::unique_ptr<SqliteStore>& savedStateStore() {
    static std::unique_ptr<SqliteStore> store;
    return store;
}

} // namespace

std::string prepareRun(const Options& options) {
    DataDirectory dataDir = prepareDataDirectory(options);
    if (!dataDir.error.empty()) return dataDir.error;
    Settings::LoadResult settings = Settings::loadFor(options, dataDir.path);
    if (!settings.settings) return settings.error;
    Settings::setActive(*settings.settings);
    // Baked glyphs and synthesised sound are kept here between starts.
    FileCache::setDirectory(dataDir.path / "cache");

    auto& store = savedStateStore();
    store = std::make_unique<SqliteStore>(dataDir.path / SqliteStore::fileName);
    Store::setActive(store.get());
    return {};
}

std::string startingScene(const Options& options, const GameDefinition& game, const Engine& engine,
                          std::string& error) {
    if (options.scene.empty()) return game.firstScene;
    if (engine.hasScene(options.scene)) return options.scene;
    error = "hopline: --scene: there is no scene named '" + options.scene + "'";
    return {};
}

int runHeadless(const Options& options, const GameDefinition& game) {
    HostConfig config;
    config.seed = options.seed;
    if (options.width && options.height) config.screenSize = {*options.width, *options.height};
    config.outputUnused = true; // no picture and no sound leave a headless run
    EngineHost host(config);
    if (game.registerScenes) game.registerScenes(host.engine());
    std::string sceneError;
    const std::string scene = startingScene(options, game, host.engine(), sceneError);
    if (scene.empty()) {
        std::cerr << sceneError << "\n";
        return 2;
    }
    LocalServices services(Settings::active());
    std::unique_ptr<GameSession> session = game.startSession ? game.startSession(host, options) : nullptr;
    host.engine().loadSceneNow(scene);

    const auto started = std::chrono::steady_clock::now();
    int64_t frames = 0;
    double stepped = 0.0;
    auto done = [&] {
        if (Application::isQuitRequested()) return true;
        if (options.frames) return frames >= *options.frames;
        if (options.seconds) return stepped >= *options.seconds - 1e-9;
        return false;
    };
    while (!done()) {
        if (session) session->beforeFrame(host);
        host.tick(headlessDelta);
        ++frames;
        stepped += headlessDelta;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::string extra = session ? session->summary() : std::string();
    std::printf(
        "hopline headless: %lld frames, %.2f s stepped (%.2f s game time) in %.2f s, scene %s, %zu objects, "
        "%d warnings, %d errors%s%s\n",
        static_cast<long long>(frames), stepped, double(Time::time()), wall,
        host.engine().activeScene().name().c_str(), host.engine().objectCount(),
        Log::count(LogLevel::warning), Log::count(LogLevel::error), extra.empty() ? "" : "; ", extra.c_str());
    std::fflush(stdout);
    session.reset();
    return 0;
}

int runGame(int argc, const char* const argv[], const GameDefinition& game,
            const WindowFrontEnd& windowFrontEnd) {
    CommandLine commandLine = parseCommandLine(argc, argv);
    if (!commandLine.ok()) {
        std::cerr << commandLine.error << "\n";
        return commandLine.exitStatus();
    }
    const Options& options = commandLine.options;
    if (options.help) {
        std::cout << commandLineHelp();
        return 0;
    }
    if (std::string error = prepareRun(options); !error.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    int status = 0;
    if (options.headless || !windowFrontEnd) {
        if (!options.headless && !windowFrontEnd)
            Log::warning("this build has no window front end; running headless");
        status = runHeadless(options, game);
    } else {
        status = windowFrontEnd(options, game);
    }
    Store::setActive(nullptr);
    savedStateStore().reset();
    return status;
}

} // namespace platform
