/*
 * Checks a settings source that fetches a small "key = value" document from a file or HTTP address
 * on a worker thread and hands it over on the main thread. Tests create it with an address, step
 * frames until isFetching() turns false, then read values by key and count how often valuesUpdated
 * was raised. A fetch that yields nothing usable raises nothing, so callers keep getting their
 * fallbacks. The parser, LocalSettingsDocument, is also tested alone.
 */
#include "platform/services/localRemoteSettings.hpp"

#include "tests/support/tempDir.hpp"
#include "tests/support/testGame.hpp"
#include "tests/support/tinyHttpServer.hpp"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>

using namespace platform;
using testSupport::TestGame;

namespace {

const std::string goodDocument = "# published by the release script\n"
                                 "publishedGameVersion = 1.5\n"
                                 "\n"
                                 "this line is broken\n"
                                 "motd=hop = fly\r\n";

class LocalRemoteSettingsTest : public ::testing::Test {
  public:
    LocalRemoteSettingsTest() : game(testSupport::TestGameConfig{.registerGameScenes = false}) {
        game.loadScene([](Scene&) {});
    }

    std::string fileUrl(const std::string& name, const std::string& contents) {
        writeBytes(dir / name, contents);
        // The directory's path starts with a slash, which makes three in a row. An address without
        // that third slash is refused as relative.
        return "file://" + (dir / name).string();
    }
    void create(const std::string& url, bool subscribe = true) {
        remote = std::make_unique<LocalRemoteSettings>(url);
        if (subscribe) listen();
    }
    // Records what can be read at the moment of the call: by then the new values must already be
    // in place, not merely on their way.
    void listen() {
        remote->valuesUpdated().add(this, [this] {
            ++raised;
            raisedOnMainThread = std::this_thread::get_id() == mainThread;
            versionWhenRaised = remote->getString("publishedGameVersion", "none");
        });
    }
    // Steps frames until the fetch has been handed over (waiting in real time: the worker
    // does not run on frames), then a few more.
    void settle() {
        EXPECT_TRUE(waitFor([&] { return !remote->isFetching(); })) << "fetch never finished";
        // The extra frames give a second, unwanted raise the chance to show up in the count.
        game.stepSeconds(0.5f);
    }
    bool waitFor(const std::function<bool()>& condition) {
        // A steady clock is used so that a change of the system time can't shorten or stretch the
        // limit. The condition is tested before the limit, so a success at the last moment still
        // counts.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            game.step();
            // Gives the worker time to run instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    TestGame game;
    TempDir dir;
    // Declared after the game and the directory, so it is destroyed before them and its worker
    // can't outlast the files it reads.
    std::unique_ptr<LocalRemoteSettings> remote;
    int raised = 0;
    bool raisedOnMainThread = false;
    std::string versionWhenRaised;
    std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace

TEST_F(LocalRemoteSettingsTest, FileDocumentRaisesOnceOnTheMainThreadWithItsValues) {
    create(fileUrl("remote.txt", goodDocument));
    EXPECT_EQ(raised, 0) << "raised inside the constructor";
    settle();
    game.stepSeconds(1.f);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(raisedOnMainThread);
    EXPECT_EQ(versionWhenRaised, "1.5");
    EXPECT_EQ(remote->getString("motd", ""), "hop = fly");
    EXPECT_EQ(remote->getString("absent", "fallback"), "fallback");
    EXPECT_TRUE(game.logged(LogLevel::warning, ":4: expected 'key = value'; line skipped"));
}

TEST_F(LocalRemoteSettingsTest, FileAddressesInTheirUsualForms) {
    writeBytes(dir / "with space.txt", "publishedGameVersion=2.1\n");
    // The file on disk has a real space in its name, so the address works only if %20 is decoded.
    const std::string path = (dir / "with%20space.txt").string();
    // An empty host and "localhost" both mean this machine, and the scheme is matched without
    // regard to case.
    for (const std::string& url : {"file://" + path, "file://localhost" + path, "FILE://" + path}) {
        SCOPED_TRACE(url);
        raised = 0;
        create(url);
        settle();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(remote->getString("publishedGameVersion", ""), "2.1");
    }
}

TEST(LocalSettingsDocument, ReadsKeysAndValuesAsWritten) {
    // Spaces around keys and values are cut but kept inside a value. A repeated key takes its last
    // value, and lines with a space in the key or no key at all are skipped. A # starts a comment
    // only at the beginning of a line, so the address keeps its "#d".
    const auto values = LocalSettingsDocument::parse("  spaced.key-1 \t=  two words  \n"
                                                     "empty =\n"
                                                     "repeated = first\n"
                                                     "repeated = last\n"
                                                     "bad key = x\n"
                                                     "= no key\n"
                                                     "url = https://example.com/a?b=c#d\n",
                                                     "test");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (LocalSettingsDocument::Values{{"spaced.key-1", "two words"},
                                                      {"empty", ""},
                                                      {"repeated", "last"},
                                                      {"url", "https://example.com/a?b=c#d"}}));
}

TEST(LocalSettingsDocument, ADocumentStartingWithAByteOrderMarkKeepsItsFirstKey) {
    // The three leading bytes are the UTF-8 byte order mark. Left in place they would become part
    // of the first key, and looking it up by name would fail.
    const auto values = LocalSettingsDocument::parse("\xEF\xBB\xBFpublishedGameVersion = 1.5\n", "test");
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (LocalSettingsDocument::Values{{"publishedGameVersion", "1.5"}}));
}

TEST_F(LocalRemoteSettingsTest, ValuesThatArriveBeforeAnyListenerAreRaisedWhenOneSubscribes) {
    // Nobody listens yet, so the values can be read but the raise is held back until a listener is
    // there and a frame has passed.
    create(fileUrl("remote.txt", goodDocument), false);
    settle();
    EXPECT_EQ(remote->getString("publishedGameVersion", ""), "1.5");
    listen();
    game.step();
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalRemoteSettingsTest, NoAddressFetchesNothingAndNeverRaises) {
    create("");
    // False at once: an empty address starts no fetch.
    EXPECT_FALSE(remote->isFetching());
    game.stepSeconds(2.f);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(remote->getString("publishedGameVersion", "none"), "none");
}

TEST_F(LocalRemoteSettingsTest, UnusableDocumentsAndAddressesRaiseNothingAndSayWhy) {
    struct Case {
        const char* name;
        // A function and not a string, because most addresses need a file created in the directory
        // of the running test.
        std::function<std::string(LocalRemoteSettingsTest&)> url;
        const char* logged;
    };
    // 70 * 1024 is 71680 bytes, above the limit of 65536.
    const std::string huge(70 * 1024, '#');
    const Case cases[] = {
        {"empty", [](auto& t) { return t.fileUrl("a.txt", ""); }, "empty document"},
        {"comments only", [](auto& t) { return t.fileUrl("b.txt", "# nothing\n\n"); }, "empty document"},
        {"no valid line", [](auto& t) { return t.fileUrl("c.txt", "<html>\n= x\n"); }, "document ignored"},
        {"missing file", [](auto& t) { return "file://" + (t.dir / "none.txt").string(); }, "no such file"},
        {"a directory", [](auto& t) { return "file://" + t.dir.path().string(); }, "a directory, not a file"},
        {"a FIFO",
         [](auto& t) {
             // Opening a FIFO that has no writer normally blocks, so it has to be turned down by
             // its kind and not by trying to read it.
             const std::string fifo = (t.dir / "fifo").string();
             ::mkfifo(fifo.c_str(), 0644);
             return "file://" + fifo;
         },
         "a FIFO, not a file"},
        {"a device", [](auto&) { return std::string("file:///dev/null"); }, "a device, not a file"},
        {"too large", [&](auto& t) { return t.fileUrl("d.txt", "k=v\n" + huge); }, "larger than 65536 bytes"},
        {"relative path", [](auto&) { return std::string("file://d.txt"); }, "absolute local path"},
        {"other scheme", [](auto&) { return std::string("ftp://127.0.0.1/x"); }, "only http://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a warning from an earlier case can't satisfy this one.
        Log::clear();
        create(c.url(*this));
        settle();
        EXPECT_EQ(raised, 0);
        // The oversized document begins with a valid "k=v", so this also shows that it is refused
        // whole and not cut at the limit.
        EXPECT_EQ(remote->getString("k", "none"), "none");
        EXPECT_TRUE(game.logged(LogLevel::warning, c.logged));
    }
}

TEST_F(LocalRemoteSettingsTest, HttpDeliversOnlyASmallDocumentFromAnHttpAnswer) {
    // A valid document: if the redirect to it were followed, 9.9 would be delivered and the case
    // would fail.
    const std::string fileDocument = fileUrl("local.txt", "publishedGameVersion = 9.9\n");
    // The valid line comes after the filler. When the size is not announced, the limit can be
    // noticed only while the data is arriving.
    const std::string big = std::string(70 * 1024, '#') + "\npublishedGameVersion = 2.0\n";
    struct Case {
        const char* name;
        std::string response;
        const char* version; // "" when nothing may be delivered
    };
    const Case cases[] = {
        {"plain answer", TinyHttpServer::ok("publishedGameVersion=1.6\n"), "1.6"},
        {"redirect to a file", TinyHttpServer::status("302 Found", "Location: " + fileDocument + "\r\n", ""),
         ""},
        {"server error", TinyHttpServer::status("500 Oops", "", "publishedGameVersion=3.0\n"), ""},
        {"too large, announced", TinyHttpServer::ok(big), ""},
        {"too large, unannounced", TinyHttpServer::ok(big, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        TinyHttpServer server(c.response);
        create(server.url());
        settle();
        EXPECT_GE(server.requests(), 1);
        // The first character of an empty string is the terminating zero, so "" expects no raise
        // and any version expects one.
        EXPECT_EQ(raised, *c.version ? 1 : 0);
        EXPECT_EQ(remote->getString("publishedGameVersion", ""), c.version);
        // Ends the client before the server, which is destroyed at the end of this round.
        remote.reset();
    }
}

TEST_F(LocalRemoteSettingsTest, DestroyedWhileFetchingJoinsWithoutRaising) {
    TinyHttpServer server("", true);
    create(server.url());
    // Waits until the request has reached the server, so that the destruction below falls in the
    // middle of a transfer.
    ASSERT_TRUE(waitFor([&] { return server.requests() == 1; }));
    remote.reset(); // must not wait for the transfer's time limit, nor leave the thread running

    // Frames after the destruction would bring out a handover that was still queued.
    game.stepSeconds(0.5f);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(game.find("LocalRemoteSettings"), nullptr);
}
