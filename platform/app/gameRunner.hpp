#pragma once
// The hopline binary's start: command line, data directory, settings, saved state, services,
// then a front end's main loop. The game hands in what only it knows (its scenes, the first
// scene, its local services, its autoplayer); the desktop front end plugs in when it is built.

#include "platform/app/engineHost.hpp"
#include "platform/app/options.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace platform {

// What lives for one run of the program besides the engine: the game's own services and tools.
class GameSession {
  public:
    virtual ~GameSession() = default;
    // Called once per frame before the engine's tick (e.g. an autoplayer pushing input).
    virtual void beforeFrame(EngineHost& host) { (void)host; }
    // Runs the frame: the engine's tick with `step` (the front end's clock, in whole ticks of
    // FrameClock). A film being watched ticks its own recorded steps instead, and as often as
    // its controls say (none while paused, two at double speed).
    virtual void runFrame(EngineHost& host, float step) { host.tick(step); }
    // One line of the game's own for the closing summary (may be empty).
    virtual std::string summary() const { return {}; }
};

struct GameDefinition {
    // Registers every scene with the engine.
    std::function<void(Engine&)> registerScenes;
    std::string firstScene = "InitScene";
    // Builds the game's services and tools once the engine, settings and store exist; installs
    // them (Services::set...) and returns what must live until the program ends.
    std::function<std::unique_ptr<GameSession>(EngineHost&, const Options&)> startSession;
    // The game's own text and icon faces, built into the program (so it draws on a system
    // without the font packages); empty: the system's files.
    std::span<const uint8_t> textFont;
    std::span<const uint8_t> iconFont;
    // --verify FILE: checks the file with no front end at all; returns the exit status.
    std::function<int(const Options&)> verify;
    // Checks what the game alone can judge on the command line before anything starts (a
    // replay to watch that this build cannot play); returns one line for stderr, or empty.
    std::function<std::string(const Options&)> checkOptions;
    // Where --replay / ?replay= starts instead of the first scene.
    std::string filmScene;
};

// A front end with a window: runs until the window closes or the game quits; returns the exit status.
using WindowFrontEnd = std::function<int(const Options&, const GameDefinition&)>;

// Parses the command line and runs the game headless, or with `windowFrontEnd` when given and
// --headless is not. Returns the process exit status (2 for a bad command line or settings file).
int runGame(int argc, const char* const argv[], const GameDefinition& game,
            const WindowFrontEnd& windowFrontEnd = {});

// The shared set-up of every front end: data directory, settings, saved state. Returns an error
// line (for stderr, exit status 2) or empty. The store stays open for the program's life.
std::string prepareRun(const Options& options);

// The scene to start in: --scene NAME when given, else the game's first scene. Empty (with an
// error line for stderr) when --scene names no registered scene.
std::string startingScene(const Options& options, const GameDefinition& game, const Engine& engine,
                          std::string& error);

// Every front end's start on its host: registers the game's scenes, checks the starting scene,
// starts the local services and the game's session, loads the scene. Returns what must live
// until the run ends (services and session together); null (with an error line for stderr, exit
// status 2) when --scene names no registered scene.
std::unique_ptr<GameSession> startGame(EngineHost& host, const Options& options, const GameDefinition& game,
                                       std::string& error);

// Frames stepped at a fixed 1/60 s until --frames / --seconds are used up or the game quits;
// prints a one-line summary. Returns the exit status.
int runHeadless(const Options& options, const GameDefinition& game);

// --print-scene: builds the scene (awake and onEnable run, no frame) with a fixed seed, an empty
// in-memory saved state and default settings, and prints its outline to stdout.
int printSceneOutline(const Options& options, const GameDefinition& game);

} // namespace platform
