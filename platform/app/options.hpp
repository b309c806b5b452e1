#pragma once
// The command line of the hopline binary (desktop and headless), and where the game keeps its
// files. Parsing never exits or prints: it returns the options or one line that says what is
// wrong, and the caller prints that line to stderr and exits with exitStatus() (2).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames; // run this many frames, then quit
    std::optional<double> seconds;      // run this long, then quit
    std::optional<std::uint64_t> seed;  // seed of the engine's random generator
    std::filesystem::path dataDir;      // empty: defaultDataDirectory()
    std::filesystem::path settingsFile; // empty: <data dir>/settings.ini when it exists
    bool autoplay = false;
    std::filesystem::path screenshot; // write one frame to this PNG and quit
    std::string scene; // start here instead of the game's first scene (development, screenshots)
    bool fullscreen = false;
    std::optional<int> width;
    std::optional<int> height;
    bool help = false;
    bool version = false;            // print the version the game compares with the published one, and quit
    std::string printScene;          // print this scene's outline (objects, components, references) and quit
    std::filesystem::path verify;    // step this replay again headless, print the verdict and quit
    std::filesystem::path replay;    // watch this replay as a film
    std::string replayData;          // the same, carried in the page address (a share link)
    std::filesystem::path recordDir; // also write every finished run's replay into this folder
};

struct CommandLine {
    Options options;
    std::string error; // one line for stderr; empty when the command line is good

    bool ok() const { return error.empty(); }
    int exitStatus() const { return ok() ? 0 : 2; }
};

CommandLine parseCommandLine(int argc, const char* const argv[]);
// The text --help prints.
std::string commandLineHelp();

// $XDG_DATA_HOME/hopline, else $HOME/.local/share/hopline; empty when neither is set.
std::filesystem::path defaultDataDirectory();

struct DataDirectory {
    std::filesystem::path path;
    std::string error; // one line for stderr; empty when the directory is ready
};

// The directory named by --data-dir (or the default), created when it does not exist yet.
DataDirectory prepareDataDirectory(const Options& options);

} // namespace platform
