// The command line: good lines give the options, bad ones one clear line and exit status 2.

#include "platform/app/options.hpp"

#include "platform/app/gameRunner.hpp"
#include "platform/core/application.hpp"
#include "tests/support/tempDir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// The parser expects the program name at index 0, as in main's argv. The vector is taken by value,
// so inserting the name leaves the caller's list, such as a table row, unchanged.
CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "hopline");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    CommandLine line = parse({});
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_FALSE(line.options.headless);
    EXPECT_FALSE(line.options.frames);
    EXPECT_FALSE(line.options.seconds);
    EXPECT_TRUE(line.options.dataDir.empty());
}

TEST(CommandLine, GoodLines) {
    // Values are given both as the next argument and after an equals sign. The seed is 2^64 - 1,
    // the largest unsigned 64-bit value, which would not survive parsing through a signed integer
    // or a double.
    CommandLine line =
        parse({"--headless", "--frames", "600", "--seed", "18446744073709551615", "--data-dir", "/tmp/d",
               "--settings=/tmp/s.ini", "--autoplay", "--fullscreen", "--width", "1080", "--height=1920"});
    ASSERT_TRUE(line.ok()) << line.error;
    const Options& o = line.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.fullscreen);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "/tmp/s.ini");
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);

    // This needs a line of its own because --frames and --seconds are refused together. 2.5 is
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(parse({"--seconds", "2.5"}).options.seconds, 2.5);
    EXPECT_EQ(parse({"--screenshot", "shot.png", "--seconds", "3"}).options.screenshot, "shot.png");
    // Zero is a valid number of frames, whereas a width of zero is among the bad lines below.
    EXPECT_EQ(parse({"--frames", "0"}).options.frames, 0);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
}

TEST(CommandLine, BadLinesGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<const char*> arguments;
        // A fragment the error must contain, usually the offending option or value, so the rest of
        // the wording can change freely.
        const char* mentions;
    };
    // "5x" is caught only if the whole text must be a number, and the twenty nines only by a range
    // check, being beyond 64 bits. "inf" is valid text for the C library's number parsing, so it
    // has to be refused separately. An empty value after the equals sign is an error too.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-5"}, "-5"},
        {{"--frames", "5x"}, "5x"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "inf"}, "inf"},
        {{"--seed", "-3"}, "-3"},
        {{"--width", "0"}, "--width"},
        {{"--height", "tall"}, "tall"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--settings="}, "--settings"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames", "10", "--seconds", "3"}, "--frames and --seconds"},
        {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},
        {{"--screenshot=shot.png", "--headless", "--frames", "5"}, "cannot be used with --headless"},
        {{"--version=2"}, "--version takes no value"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.arguments)
            shown += std::string(a) + " ";
        // The trace shows the arguments of the failing row, since all rows share the same
        // assertions.
        SCOPED_TRACE(shown);
        CommandLine line = parse(c.arguments);
        EXPECT_FALSE(line.ok());
        EXPECT_EQ(line.exitStatus(), 2);
        EXPECT_NE(line.error.find(c.mentions), std::string::npos) << line.error;
        // The parser's text carries no newline, not even at its end; the one that ends the printed
        // line is checked in the runGame test below.
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << "more than one line: " << line.error;
    }
}

// The binary's own answers that end the run before anything starts.
TEST(CommandLine, VersionPrintsTheVersionTheGameComparesAndAHeadlessScreenshotIsRefused) {
    const GameDefinition noGame;
    // The counts passed to runGame are written by hand and must match these arrays: 2 here and 6
    // for the screenshot line.
    const char* version[] = {"hopline", "--version"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runGame(2, version, noGame), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "hopline " + std::string(Application::version()) + "\n");

    TempDir dir;
    // A named string, because the argument array keeps its c_str() pointer, which has to stay
    // valid until runGame returns.
    const std::string dataDir = dir.path().string();
    const char* headlessShot[] = {"hopline",  "--headless", "--screenshot",
                                  "shot.png", "--data-dir", dataDir.c_str()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(6, headlessShot, noGame), 2);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("--screenshot needs a window"), std::string::npos) << error;
    // The first newline has to be the last character, which rules out a second line.
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db")) << "refused before the run set anything up";
}

TEST(DataDirectory, FollowsXdgThenHomeAndIsCreated) {
    TempDir dir;
    // The environment belongs to the whole process, so these values stay set after the test. Each
    // test here sets or clears the variables it depends on.
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(defaultDataDirectory(), dir / "xdg" / "hopline");

    // A relative path counts as if the variable were unset: the result is the HOME default, the
    // same as after unsetenv below.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(defaultDataDirectory(), dir / "home" / ".local" / "share" / "hopline");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDirectory(), dir / "home" / ".local" / "share" / "hopline");

    // Nothing under the temporary home exists yet, so the check below also proves that missing
    // parent directories are created.
    DataDirectory prepared = prepareDataDirectory(Options{});
    ASSERT_TRUE(prepared.error.empty()) << prepared.error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home" / ".local" / "share" / "hopline"));

    Options given;
    // HOME is still set at this point, so the result also shows that a directory given in the
    // options wins over the default.
    given.dataDir = dir / "given";
    EXPECT_EQ(prepareDataDirectory(given).path, dir / "given");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "given"));
}

TEST(DataDirectory, AnUnusablePlaceIsAClearError) {
    TempDir dir;
    // A regular file stands where a parent directory is needed, so creating the directory fails
    // whatever the user's permissions, even for root.
    writeBytes(dir / "file", "x");
    Options given;
    given.dataDir = dir / "file" / "below";
    DataDirectory prepared = prepareDataDirectory(given);
    EXPECT_NE(prepared.error.find("cannot use data directory"), std::string::npos) << prepared.error;

    // With neither variable set there is no default to fall back on, and the error has to name the
    // option that supplies a directory.
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_NE(prepareDataDirectory(Options{}).error.find("--data-dir"), std::string::npos);
}

} // namespace
