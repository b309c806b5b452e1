/*
 * Parses the command line into options and finds and creates the data directory. The parser walks
 * the arguments once, sends each to a small typed reader that stores its value, and stops at the
 * first error; rules about pairs of options are checked after the walk. Failures are returned as
 * text in the result for the caller to print, not thrown.
 */
#include "platform/app/options.hpp"

#include "platform/core/textUtil.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// The whole text must be the number: "12x" fails because parsing stops early, and a value too
// large for the type fails with an error code. On "12x" `value` may already hold 12, so callers
// parse into a local and copy it on success.
template <class Number>
bool parseNumber(std::string_view text, Number& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

#ifdef __EMSCRIPTEN__
// emscripten's libc++ has no floating-point from_chars; its C library only ever runs in the "C"
// locale, so strtod reads the same numbers (hex forms, which from_chars refuses, are refused too).
template <>
bool parseNumber(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    return stop == copy.c_str() + copy.size();
}
#endif

// Good for one run: the position, the current option's name and its inline value are members
// shared by the readers below, and the first error ends the loop.
class Parser {
  public:
    Parser(int argc, const char* const argv[]) : argc_(argc), argv_(argv) {}

    CommandLine run() {
        // value() also moves index_ when an option takes the next argument, so that argument is
        // not read again as an option.
        for (index_ = 1; index_ < argc_ && result_.ok(); ++index_)
            takeArgument(argv_[index_]);
        // Checked after the loop because the two may come in either order.
        if (result_.ok() && result_.options.frames && result_.options.seconds)
            fail("--frames and --seconds cannot be given together");
        // A headless run draws nothing, so there is no frame to write (and no end to wait for).
        if (result_.ok() && result_.options.headless && !result_.options.screenshot.empty())
            fail("--screenshot needs a window: it cannot be used with --headless (run it under xvfb-run "
                 "where there is no display)");
        return result_;
    }

  private:
    void takeArgument(std::string_view argument) {
        if (!argument.starts_with("--")) return fail("unexpected argument " + inQuotes(argument));
        std::string_view name = argument;
        // Cleared for each argument, so a value from an earlier --name=value cannot leak into this
        // one.
        inlineValue_.reset();
        // Splits at the first equals sign only: --scene=a=b gives the name --scene and the value
        // "a=b".
        if (auto equals = argument.find('='); equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue_ = argument.substr(equals + 1);
        }
        // Kept as a member for the error messages of the readers below.
        name_ = std::string(name);
        Options& o = result_.options;

        if (name == "--headless") return flag(o.headless);
        if (name == "--autoplay") return flag(o.autoplay);
        if (name == "--fullscreen") return flag(o.fullscreen);
        if (name == "--help") return flag(o.help);
        if (name == "--version") return flag(o.version);
        if (name == "--data-dir") return path(o.dataDir);
        if (name == "--settings") return path(o.settingsFile);
        if (name == "--screenshot") return path(o.screenshot);
        if (name == "--scene") return word(o.scene);
        if (name == "--print-scene") return word(o.printScene);
        if (name == "--verify") return path(o.verify);
        if (name == "--replay") return path(o.replay);
        if (name == "--replay-data") return word(o.replayData);
        if (name == "--record-dir") return path(o.recordDir);
        if (name == "--frames") return number(o.frames, "a whole number of frames, 0 or more");
        if (name == "--seed") return number(o.seed, "a whole number, 0 or more");
        if (name == "--width") return size(o.width);
        if (name == "--height") return size(o.height);
        if (name == "--seconds") return seconds(o.seconds);
        fail("unknown option " + inQuotes(name_) + " (see --help)");
    }

    // The first error wins; later ones leave its message as it is.
    void fail(const std::string& message) {
        if (result_.ok()) result_.error = "hopline: " + message;
    }

    // An inline value is used even when empty, so "--scene=" does not reach for the next argument.
    // Otherwise the next argument is consumed as it stands, leading dashes included. The views
    // point into argv, which must outlive the parser.
    std::optional<std::string_view> value() {
        if (inlineValue_) return inlineValue_;
        if (index_ + 1 >= argc_) {
            fail(name_ + " needs a value");
            return std::nullopt;
        }
        return std::string_view(argv_[++index_]);
    }

    // Refuses --headless=1 and even "--headless=", since an empty inline value still counts as
    // given.
    void flag(bool& target) {
        if (inlineValue_) return fail(name_ + " takes no value");
        target = true;
    }

    // Given twice, the option keeps its last value.
    void word(std::string& target) {
        auto text = value();
        if (!text) return;
        if (text->empty()) return fail(name_ + " needs a non-empty value");
        target = std::string(*text);
    }

    void path(std::filesystem::path& target) {
        auto text = value();
        if (!text) return;
        if (text->empty()) return fail(name_ + " needs a non-empty value");
        target = std::filesystem::path(std::string(*text));
    }

    // The target changes only when the whole text parses, so an unset option stays distinct from
    // one given as 0. Negative numbers are already refused by parseNumber.
    template <class Number>
    void number(std::optional<Number>& target, const char* wanted) {
        auto text = value();
        if (!text) return;
        Number parsed{};
        if (!parseNumber(*text, parsed))
            return fail(name_ + " expects " + wanted + ", not " + inQuotes(*text));
        target = parsed;
    }

    void size(std::optional<int>& target) {
        number(target, "a whole number of pixels");
        // Zero parses as a number and is caught here; after a failed parse the target is untouched
        // and the earlier message stands.
        if (target && *target <= 0) fail(name_ + " expects a size of at least 1 pixel");
    }

    void seconds(std::optional<double>& target) {
        auto text = value();
        if (!text) return;
        double parsed = 0;
        // The standard parser accepts "inf" and "nan" as floating-point numbers, hence the extra
        // check; an endless or undefined limit would never be reached.
        if (!parseNumber(*text, parsed) || !std::isfinite(parsed))
            return fail(name_ + " expects a number of seconds, 0 or more, not " + inQuotes(*text));
        target = parsed;
    }

    int argc_;
    const char* const* argv_;
    int index_ = 1;
    std::string name_;
    std::optional<std::string_view> inlineValue_;
    CommandLine result_;
};

} // namespace

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    return Parser(argc, argv).run();
}

std::string commandLineHelp() {
    return "usage: hopline [options]\n"
           "  --headless          run without a window, sound or display (tests, soak runs)\n"
           "  --frames N          quit after N frames\n"
           "  --seconds S         quit after S seconds (not with --frames)\n"
           "  --seed N            seed the random generator, for repeatable runs\n"
           "  --data-dir DIR      keep the saved state and settings.ini in DIR\n"
           "                      (default $XDG_DATA_HOME/hopline or ~/.local/share/hopline)\n"
           "  --settings FILE     read settings from FILE (default DIR/settings.ini if present)\n"
           "  --autoplay          let the autoplayer steer\n"
           "  --screenshot FILE   write one frame to FILE as PNG and quit (not with --headless)\n"
           "  --scene NAME        start in scene NAME instead of the start-up scene\n"
           "  --fullscreen        open a full-screen window\n"
           "  --width W           window width in pixels\n"
           "  --height H          window height in pixels\n"
           "  --print-scene NAME  print scene NAME's objects, components, links and values, then quit\n"
           "  --verify FILE       step the replay FILE again headless, print its score and verdict, then "
           "quit\n"
           "                      (exit 0: consistent, 1: diverged, 2: not a replay this build can play)\n"
           "  --replay FILE       watch the replay FILE (Space pauses, F doubles the speed, End skips to its "
           "end)\n"
           "  --record-dir DIR    also write every finished run's replay into DIR\n"
           "  --help              show this text\n"
           "  --version           print the game's version\n"
           "Options that take a value also accept --name=value.\n";
}

// An absolute XDG_DATA_HOME goes first, then HOME: with HOME=/home/player the result is
// /home/player/.local/share/hopline. Empty when neither helps, which prepareDataDirectory turns
// into an error.
std::filesystem::path defaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored, as they ask.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "hopline";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "hopline";
    return {};
}

// --data-dir replaces the default outright, with no "hopline" folder added to it. The path is
// filled in even on failure, so callers must look at `error` first.
DataDirectory prepareDataDirectory(const Options& options) {
    DataDirectory result;
    result.path = options.dataDir.empty() ? defaultDataDirectory() : options.dataDir;
    if (result.path.empty()) {
        result.error = "hopline: no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir";
        return result;
    }
    std::error_code error;
    // A directory that already exists is not an error, so later starts pass through here as well.
    std::filesystem::create_directories(result.path, error);
    // is_directory runs only if the creation succeeded and writes to the same `error`. The message
    // is therefore the system's when either call failed, and the fixed text when the path simply
    // is something else.
    if (error || !std::filesystem::is_directory(result.path, error))
        result.error = "hopline: cannot use data directory " + result.path.string() + ": " +
                       (error ? error.message() : "not a directory");
    return result;
}

} // namespace platform
