/*
 * Checks which links may be opened, the quit flag, the build's version, and that a reference to a
 * destroyed object stays null. The opener is a replaceable callback, so links are recorded instead
 * of launched. The reference test creates its engine first and ticks it after destroy(), so that
 * the object is gone before its slot is looked at again.
 */
#include "tests/support/callRecorder.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;

namespace {

TEST(ApplicationLinks, OnlyPlainHttpLinksReachTheOpener) {
    std::vector<std::string> opened;
    Application::setUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path-without-host", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\"quoted\"", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::openUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org"}));

    // The opener captures a local list, so it must be removed before the test ends. Without an
    // opener even a valid link reports false.
    Application::setUrlOpener(nullptr);
    EXPECT_FALSE(Application::openUrl("https://example.org"));
}

TEST(ApplicationLinks, QuitIsAFlagAndTheVersionComesFromTheBuild) {
    // Has to come before quit(), because the flag is shared by the process.
    EXPECT_FALSE(Application::isQuitRequested());
    Application::quit();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_FALSE(Application::version().empty());
    EXPECT_NE(Application::version(), "0.0.0");
}

TEST(References, ARefStaysNullWhenItsSlotIsReused) {
    Engine engine;
    auto& first = createGameObject("first");
    Ref<GameObject> stale = first.ref();
    const uint32_t slot = first.slot();
    destroy(first);
    engine.tick(frame);
    EXPECT_FALSE(stale);

    // The freed slot goes to the next object; the old Ref must not see the newcomer.
    auto& second = createGameObject("second");
    // Proves that the slot really was reused; otherwise the checks on the old reference would show
    // nothing.
    EXPECT_EQ(second.slot(), slot);
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.get(), nullptr);
    Ref<GameObject> fresh = second.ref();
    EXPECT_EQ(fresh.get(), &second);
    EXPECT_FALSE(fresh == stale);

    // A derived Ref converts to a base Ref naming the same component.
    auto& recorder = second.addComponent<CallRecorder>("r");
    Ref<Component> base = Ref<CallRecorder>(recorder);
    EXPECT_EQ(base.get(), &recorder);
}

} // namespace
