// The pad's walk over the controls: order, wrap, confirm, what it skips, and the ring.

#include "platform/ui/button.hpp"
#include "platform/ui/uiFocus.hpp"
#include "tests/support/uiSceneFixture.hpp"

#include <string>

using namespace uiTest;

namespace {

// Three buttons, two in an upper row and one below. Clicks are collected as names in one string,
// which shows both which button was tapped and how often.
class FocusScene : public UiScene {
  public:
    void SetUp() override {
        UiScene::SetUp();
        // The focus is reached through static functions and so outlives a scene. Without this, a
        // test could start with the focus left by the one before.
        UiFocus::clear();
        canvasObject = &makeCanvas();
        // Added out of reading order: the walk goes by where they are, not by when they came.
        bottom = &addButton("bottom", {0, -400});
        topRight = &addButton("topRight", {200, 400});
        topLeft = &addButton("topLeft", {-200, 405}); // a few pixels off the row still counts as in it
        frame();
    }

    Button& addButton(const char* name, glm::vec2 at) {
        Image& image = makeImage(*canvasObject, name, at, {300, 150});
        Button& button = image.gameObject().addComponent<Button>();
        // The lambda keeps the bare pointer, which works because callers pass string literals.
        button.onClick.add(this, [this, name] { clicked += std::string(name) + " "; });
        return button;
    }
    // Queues a key press and runs one frame to handle it, so one call is one step of the walk. No
    // key-up is sent.
    void key(Key k) {
        InputEvent e;
        e.type = InputEvent::Type::keyDown;
        e.key = k;
        Input::pushEvent(e);
        frame();
    }
    // No focus reads as an empty string, so tests can compare names without a null check.
    std::string focusedName() const {
        const GameObject* object = UiFocus::focused();
        return object ? object->name() : "";
    }
    // The draw list has no mark for the focus, so the ring is recognised by its look: a rounded
    // rectangle drawn as an outline, with a thickness above zero.
    int rings() {
        int count = 0;
        for (const UiItem& item : drawn().ui)
            if (item.sprite.shape == SpriteShape::roundedRect && item.sprite.thickness > 0.f) ++count;
        return count;
    }

    GameObject* canvasObject = nullptr;
    Button* bottom = nullptr;
    Button* topRight = nullptr;
    Button* topLeft = nullptr;
    std::string clicked;
};

} // namespace

TEST_F(FocusScene, WalksRowsTopFirstLeftToRightAndWraps) {
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(rings(), 0) << "no focus is shown before the pad is used";
    // Four presses for three buttons: the first only brings the focus up on the first button, and
    // the fourth shows the wrap from last to first.
    const char* down[] = {"topLeft", "topRight", "bottom", "topLeft"};
    for (const char* expected : down) {
        key(Key::PadDown);
        EXPECT_EQ(focusedName(), expected);
    }
    key(Key::PadUp);
    EXPECT_EQ(focusedName(), "bottom");
    key(Key::RightArrow); // sideways moves walk too once a focus is shown
    EXPECT_EQ(focusedName(), "topLeft");
    key(Key::LeftArrow);
    EXPECT_EQ(focusedName(), "bottom");
    // Only that something is drawn matters, not how many pieces the ring has.
    EXPECT_GT(rings(), 0);
    EXPECT_EQ(clicked, "") << "walking taps nothing";
}

TEST_F(FocusScene, ConfirmTapsTheFocusedControlAndATouchHidesTheFocus) {
    key(Key::Return);
    EXPECT_EQ(focusedName(), "topLeft") << "the first confirm only shows the focus";
    EXPECT_EQ(clicked, "");
    key(Key::PadDown);
    key(Key::Return);
    // One name, once: the first Return added nothing and the second tapped exactly one button.
    EXPECT_EQ(clicked, "topRight ");
    EXPECT_FALSE(topRight->isPressed()) << "the tap is a press and a release";

    // Well below the bottom button, whose lower edge is at -475, so the focus goes even when the
    // touch hits no control.
    tap(centre + glm::vec2(0, -900)); // a touch anywhere
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(rings(), 0);
    key(Key::LeftArrow);
    EXPECT_EQ(focusedName(), "") << "without a focus, Left and Right are left to the game (steering)";
}

TEST_F(FocusScene, SkipsControlsATapCouldNotReach) {
    topRight->interactable = false;
    // A later sibling lies on top. It spans -600 to -200 and so hides the whole button, which
    // stays interactable but cannot be touched.
    makeImage(*canvasObject, "card", {0, -400}, {600, 400}); // covers the bottom button
    frame();
    key(Key::PadDown);
    // The first press shows the focus on topLeft. The second finds nothing else to go to and comes
    // back to it.
    key(Key::PadDown);
    EXPECT_EQ(focusedName(), "topLeft") << "one control left to walk";

    key(Key::PadDown);
    // Hidden while it holds the focus, so the confirm that follows must not tap a control that is
    // no longer there.
    topLeft->gameObject().setActive(false);
    key(Key::Return);
    EXPECT_EQ(focusedName(), "") << "the focused control went away and nothing else can take it";
    EXPECT_EQ(clicked, "");
}
