/*
 * Carries a run from the command line to the exit status. Options that need no saved state are
 * answered first; otherwise the data directory, lock, settings and store are set up, a front end
 * runs, and the store and lock are taken down again. Both front ends are meant to use the same
 * start: scenes registered, starting scene checked, services and session built, scene loaded. The
 * store and the lock sit in function-local statics because they must outlast the set-up function
 * that makes them.
 */
#include "platform/app/gameRunner.hpp"

#include "platform/app/dataDirectoryLock.hpp"
#include "platform/app/localServices.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/core/fileCache.hpp"
#include "platform/core/log.hpp"
#include "platform/core/sceneOutline.hpp"
#include "platform/core/time.hpp"
#include "platform/services/services.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/store/sqliteStore.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace platform {
namespace {

// Simulated time moves by this much per frame however fast the machine is: 600 frames are ten
// seconds of game time.
constexpr float headlessDelta = 1.f / 60.f;

// Owns the store that Store::setActive only gets a plain pointer to, so that pointer must be
// cleared before this is reset.
std::unique_ptr<SqliteStore>& savedStateStore() {
    static std::unique_ptr<SqliteStore> store;
    return store;
}

// The session a front end holds: the local services, and the game's own session inside them,
// so the game's goes first and the services outlive everything the game built on them.
class RunSession : public GameSession {
  public:
    // The services are installed here, before start() runs, so the game's startSession can already
    // use them.
    explicit RunSession(const Settings& settings) : services_(settings) {}
    void start(EngineHost& host, const Options& options, const GameDefinition& game) {
        if (game.startSession) game_ = game.startSession(host, options);
    }
    void beforeFrame(EngineHost& host) override {
        if (game_) game_->beforeFrame(host);
    }
    // A game session takes over the whole frame, including whether and how often the engine ticks;
    // without one the host ticks once.
    void runFrame(EngineHost& host, float step) override {
        if (game_)
            game_->runFrame(host, step);
        else
            host.tick(step);
    }
    std::string summary() const override { return game_ ? game_->summary() : std::string(); }

  private:
    // Members are destroyed in reverse order of declaration, so this has to stay above game_.
    LocalServices services_;
    std::unique_ptr<GameSession> game_;
};

// Holds the data directory's lock from prepareRun until runGame lets it go, after the store is
// closed.
std::unique_ptr<DataDirectoryLock>& dataDirectoryLock() {
    static std::unique_ptr<DataDirectoryLock> lock;
    return lock;
}

} // namespace

// Each step needs the one before: the lock and the settings need the directory, and the store
// needs to know whether the lock is held. The first failure returns its message, and the active
// settings and store are set only after the checks above them have passed.
std::string prepareRun(const Options& options) {
    DataDirectory dataDir = prepareDataDirectory(options);
    if (!dataDir.error.empty()) return dataDir.error;
    std::string lockError;
    auto lock = DataDirectoryLock::take(dataDir.path, lockError);
    // No lock object at all is an error and ends the start; an object that is not held is accepted
    // and leads to a read-only store below.
    if (!lock) return lockError;
    Settings::LoadResult settings = Settings::loadFor(options, dataDir.path);
    if (!settings.settings) return settings.error;
    Settings::setActive(*settings.settings);
    // Baked glyphs and synthesised sound are kept here between starts.
    FileCache::setDirectory(dataDir.path / "cache");

    // Without the lock another copy may be writing the save: read it, write nothing.
    SqliteStoreConfig storeConfig;
    storeConfig.readOnly = !lock->held();
    // The move comes after held() is read, since `lock` is null from here on.
    dataDirectoryLock() = std::move(lock);
    auto& store = savedStateStore();
    store = std::make_unique<SqliteStore>(dataDir.path / SqliteStore::fileName, storeConfig);
    Store::setActive(store.get());
    return {};
}

// A replay goes first, even over --scene, provided the game names a film scene. Only a name from
// --scene is looked up in the engine, so the scenes must be registered before this is called.
std::string startingScene(const Options& options, const GameDefinition& game, const Engine& engine,
                          std::string& error) {
    if ((!options.replay.empty() || !options.replayData.empty()) && !game.filmScene.empty())
        return game.filmScene;
    if (options.scene.empty()) return game.firstScene;
    if (engine.hasScene(options.scene)) return options.scene;
    error = "hopline: --scene: there is no scene named '" + options.scene + "'";
    return {};
}

std::unique_ptr<GameSession> startGame(EngineHost& host, const Options& options, const GameDefinition& game,
                                       std::string& error) {
    if (game.registerScenes) game.registerScenes(host.engine());
    const std::string scene = startingScene(options, game, host.engine(), error);
    if (scene.empty()) return nullptr;
    // Built only once the scene name is accepted, so a bad --scene installs no services.
    auto session = std::make_unique<RunSession>(Settings::active());
    session->start(host, options, game);
    // Loaded last, so that objects waking in the scene find the services and the game's session in
    // place.
    host.engine().loadSceneNow(scene);
    return session;
}

int runHeadless(const Options& options, const GameDefinition& game) {
    HostConfig config;
    config.seed = options.seed;
    // Takes effect only when both sizes are given; one alone leaves the default 1080 by 1920.
    if (options.width && options.height) config.screenSize = {*options.width, *options.height};
    config.outputUnused = true; // no picture and no sound leave a headless run
    EngineHost host(config);
    std::string startError;
    std::unique_ptr<GameSession> session = startGame(host, options, game, startError);
    if (!session) {
        std::cerr << startError << "\n";
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    int64_t frames = 0;
    double stepped = 0.0;
    // Asked before each frame, so --frames 0 runs none. The small margin on seconds absorbs
    // rounding in the running sum, which might otherwise cost one extra frame: --seconds 1 ends
    // after 60 frames. With neither limit only a quit request ends the loop.
    auto done = [&] {
        if (Application::isQuitRequested()) return true;
        if (options.frames) return frames >= *options.frames;
        if (options.seconds) return stepped >= *options.seconds - 1e-9;
        return false;
    };
    while (!done()) {
        if (session) {
            session->beforeFrame(host);
            session->runFrame(host, headlessDelta);
        } else {
            host.tick(headlessDelta);
        }
        ++frames;
        stepped += headlessDelta;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Read while the session still exists; it is destroyed below, before the host it was built on.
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

int printSceneOutline(const Options& options, const GameDefinition& game) {
    // Everything the outline could depend on is fixed: seed, an empty saved state, default settings.
    MemoryStore store;
    Store::setActive(&store);
    Settings::setActive(Settings());
    keepDefaultsForOutline();
    HostConfig config;
    config.seed = options.seed.value_or(1);
    int status = 0;
    {
        // The host and the services live in this inner block so that they are gone before the
        // store is deactivated and destroyed; objects being torn down still have an active store.
        EngineHost host(config);
        if (game.registerScenes) game.registerScenes(host.engine());
        // Scene code may ask for services as it wakes, so they are installed before the load; the
        // game's own startSession is not run here.
        LocalServices services(Settings::active());
        if (host.engine().hasScene(options.printScene)) {
            host.engine().loadSceneNow(options.printScene);
            std::cout << sceneOutline(host.engine().rootObjects());
        } else {
            std::cerr << "hopline: --print-scene: there is no scene named '" << options.printScene << "'\n";
            status = 2;
        }
    }
    Store::setActive(nullptr);
    return status;
}

// The order of the checks matters: help, version, --print-scene and --verify return before
// prepareRun, so they neither take the data directory's lock nor open the saved state. From
// prepareRun on, the function falls through to the clean-up at its end.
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
    if (options.version) {
        std::cout << "hopline " << Application::version() << "\n";
        return 0;
    }
    if (!options.screenshot.empty() && !windowFrontEnd) {
        std::cerr << "hopline: --screenshot needs a window, and this build has none\n";
        return 2;
    }
    if (!options.printScene.empty()) return printSceneOutline(options, game);
    // Nothing but the file: no data directory, settings file, window or sound.
    if (!options.verify.empty()) return game.verify ? game.verify(options) : 2;
    if (game.checkOptions) {
        if (const std::string refused = game.checkOptions(options); !refused.empty()) {
            std::cerr << refused << "\n";
            return 2;
        }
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
    // Undoes prepareRun backwards: the pointer is cleared, the store closed, and the lock released
    // last, so another copy cannot take the lock while this one still has the save open.
    Store::setActive(nullptr);
    savedStateStore().reset();
    dataDirectoryLock().reset();
    return status;
}

} // namespace platform
