// SDL events to engine input: coordinates, finger ids, keys, focus. Hand-made events, no display.

#include "platform/app/desktop/sdlEventTranslator.hpp"

#include "platform/app/desktop/desktopWindow.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Type = InputEvent::Type;

// The zeroed event leaves every field not set here at 0. `which` defaults to 0, an ordinary mouse;
// passing SDL_TOUCH_MOUSEID instead marks a click that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, with y growing
// downwards. The touch device id is the same for all, so only the finger id tells two touches
// apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class TranslatorTest : public ::testing::Test {
  protected:
    // The window is 540×960 and its drawable 1080×1920, so a mouse position must be doubled before
    // y is flipped against 1920. With equal sizes a missing scale would go unnoticed.
    void SetUp() override { translator.setSizes({540, 960}, {1080, 1920}); } // a 2× high-DPI screen
    // The translator lives as long as the test, so held buttons and fingers carry over from one
    // call to the next, while the returned list holds just what this call's events produced.
    std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<InputEvent> out;
        for (const SDL_Event& e : events)
            translator.translate(e, out);
        return out;
    }
    SdlEventTranslator translator;
};

TEST_F(TranslatorTest, TheLeftButtonIsFingerZeroInDrawablePixelsWithYUp) {
    // The order matters: the first motion comes before the press and the last one after the
    // release, so both must give nothing. The closing two presses fail on the button and on the
    // touch-made source.
    const auto out = feed({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
                           mouseMotion(110, 190), mouseButton(SDL_MOUSEBUTTONUP, 120, 180),
                           mouseMotion(130, 170), mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                           mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(out.size(), 3u) << "moves without a press, other buttons and touch-made clicks are ignored";
    EXPECT_EQ(out[0].type, Type::touchDown);
    EXPECT_EQ(out[0].fingerId, 0);
    EXPECT_EQ(out[0].position, glm::vec2(200.f, 1920.f - 400.f));
    EXPECT_EQ(out[1].type, Type::touchMove);
    // Window (110, 190) doubles to (220, 380), and flipping y gives 1920 - 380 = 1540.
    EXPECT_EQ(out[1].position, glm::vec2(220.f, 1920.f - 380.f));
    EXPECT_EQ(out[2].type, Type::touchUp);
}

TEST_F(TranslatorTest, TouchesGetSmallStableIdsFromOneUp) {
    // Finger 9001 takes id 1 and 42 takes 2. Lifting 9001 frees 1 for 77, while 42 keeps 2 through
    // its later motion. Finger 5 never went down, so it has no id to report.
    const auto out = feed({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f),
                           finger(SDL_FINGERUP, 9001, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 77, 0.f, 0.f),
                           finger(SDL_FINGERMOTION, 42, 1.f, 1.f), finger(SDL_FINGERMOTION, 5, 0.f, 0.f)});
    ASSERT_EQ(out.size(), 5u) << "motion of an unknown finger is dropped";
    EXPECT_EQ(out[0].fingerId, 1);
    // 0.25 × 1080 = 270 across; 0.75 × 1920 = 1440 from the top, which is 1920 - 1440 = 480 from
    // the bottom.
    EXPECT_EQ(out[0].position, glm::vec2(270.f, 480.f));
    EXPECT_EQ(out[1].fingerId, 2);
    EXPECT_EQ(out[2].type, Type::touchUp);
    EXPECT_EQ(out[3].fingerId, 1) << "a freed id is used again";
    // SDL's top left corner, (0, 0), is the full drawable height once y points up.
    EXPECT_EQ(out[3].position, glm::vec2(0.f, 1920.f));
    EXPECT_EQ(out[4].type, Type::touchMove);
    EXPECT_EQ(out[4].fingerId, 2);
}

TEST_F(TranslatorTest, KeysMapToTheGameKeysOnceEach) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape},
                          {SDLK_AC_BACK, Key::Escape},
                          {SDLK_UP, Key::UpArrow},
                          {SDLK_LEFT, Key::LeftArrow},
                          {SDLK_RIGHT, Key::RightArrow},
                          {SDLK_SPACE, Key::Space},
                          {SDLK_p, Key::P},
                          {SDLK_a, Key::A},
                          {SDLK_d, Key::D}};
    for (const Case& c : cases) {
        // No key-up is sent between cases; the repeat flag alone tells the second event from a new
        // press.
        const auto out = feed({key(c.sym), key(c.sym, true)});
        ASSERT_EQ(out.size(), 1u) << "auto-repeat is not a new press";
        EXPECT_EQ(out[0].type, Type::keyDown);
        EXPECT_EQ(out[0].key, c.key);
    }
    // A key outside the table yields no event at all, not an event with some default key.
    EXPECT_TRUE(feed({key(SDLK_F7)}).empty());
}

TEST_F(TranslatorTest, LosingFocusCancelsHeldTouchesAndIsReportedOnce) {
    // Two touches are held when focus goes, one by the mouse and one by a finger. Minimising after
    // that adds nothing, the late mouse-up finds its touch already cancelled, and restore plus
    // focus gain together give a single focusGained.
    const auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
                           windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                           mouseButton(SDL_MOUSEBUTTONUP, 10, 10), windowEvent(SDL_WINDOWEVENT_RESTORED),
                           windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    std::vector<Type> types;
    for (const InputEvent& e : out)
        types.push_back(e.type);
    // Both cancels must come before focusLost, so whoever handles the events sees the touches end
    // before the pause.
    EXPECT_EQ(types, (std::vector<Type>{Type::touchDown, Type::touchDown, Type::touchCancel,
                                        Type::touchCancel, Type::focusLost, Type::focusGained}));
}

TEST_F(TranslatorTest, QuitIsRemembered) {
    EXPECT_FALSE(translator.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed({quit});
    EXPECT_TRUE(translator.quitRequested());
}

TEST(DesktopLinks, OnlyPlainWebLinksAreHandedToTheSystem) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme matches in either case and something must follow the slashes. A space or a
    // newline refuses the link even when its scheme is accepted.
    const Case cases[] = {{"https://example.org/hopline", true},
                          {"HTTP://example.org", true},
                          {"http://", false},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"https://example.org/a b", false},
                          {"https://example.org/\n--flag", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(DesktopWindow::isWebLink(c.url), c.accepted) << c.url;
}

} // namespace
} // namespace platform
