/*
 * Drives one button with simulated touches and checks when it counts a click, what blocks it and
 * how it tints its image. The fixture builds canvas, panel, image and button, and its click
 * listener raises a shared counter. The first two tests run tables of cases over that same scene,
 * so the counter is reset per case and a case has to leave the button as it found it. Colours are
 * read from the draw list, not from the components.
 */
#include "platform/ui/button.hpp"

#include "platform/ui/canvasGroup.hpp"
#include "tests/support/uiSceneFixture.hpp"

#include <functional>

using namespace uiTest;

namespace {

class ButtonScene : public UiScene {
  public:
    void SetUp() override {
        UiScene::SetUp();
        canvasObject = &makeCanvas();
        panel = &makeElement(*canvasObject, "panel", {0, 0}, {1080, 1920});
        image = &makeImage(*panel, "button", {0, 0}, {300, 150});
        button = &image->gameObject().addComponent<Button>();
        // The fixture is passed along with the callback as its owner. The counter is the tests'
        // only evidence of a click.
        button->onClick.add(this, [this] { ++clicks; });
    }

    GameObject* canvasObject = nullptr;
    GameObject* panel = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

const glm::vec2 over = UiScene::centre;
// The button reaches 75 units above its centre, so 400 up is well clear of it yet still within the
// panel, which reaches 960.
const glm::vec2 outside = UiScene::centre + glm::vec2(0, 400);

} // namespace

TEST_F(ButtonScene, ClicksOnlyForAPressAndReleaseOverIt) {
    struct Gesture {
        const char* name;
        std::function<void(ButtonScene&)> play;
        // Expected clicks for this gesture alone, not a running total.
        int clicks;
    };
    const Gesture gestures[] = {
        {"tap", [](ButtonScene& s) { s.tap(over); }, 1},
        {"press outside, release over",
         [](ButtonScene& s) {
             s.press(outside);
             s.moveTo(over);
             s.release(over);
         },
         0},
        {"press over, slide off, release outside",
         [](ButtonScene& s) {
             s.press(over);
             s.moveTo(outside);
             s.release(outside);
         },
         0},
        {"press over, slide off and back",
         [](ButtonScene& s) {
             s.press(over);
             s.moveTo(outside);
             s.moveTo(over);
             s.release(over);
         },
         1},
        {"press over, cancelled",
         [](ButtonScene& s) {
             s.press(over);
             s.cancel(over);
         },
         0},
    };
    for (const Gesture& g : gestures) {
        // One button serves all rows, so the count starts again before the gesture is played.
        clicks = 0;
        g.play(*this);
        EXPECT_EQ(clicks, g.clicks) << g.name;
        // Checked after the cancelled and slid-off gestures too: a press left behind here would
        // leak into the next row.
        EXPECT_FALSE(button->isPressed()) << g.name;
    }
}

TEST_F(ButtonScene, NoClickWhenHiddenOrNotInteractable) {
    struct Setup {
        const char* name;
        // Undoing matters as much as applying, because the next row reuses the scene.
        std::function<void(ButtonScene&, bool)> apply; // true: put in place, false: undo
    };
    const Setup setups[] = {
        {"button hidden", [](ButtonScene& s, bool on) { s.image->gameObject().setActive(!on); }},
        {"parent hidden", [](ButtonScene& s, bool on) { s.panel->setActive(!on); }},
        {"not interactable", [](ButtonScene& s, bool on) { s.button->interactable = !on; }},
        {"component disabled", [](ButtonScene& s, bool on) { s.button->setEnabled(!on); }},
        {"group not interactable",
         [](ButtonScene& s, bool on) {
             auto* group = s.panel->getComponent<CanvasGroup>();
             // The group is added on the first call only. The undo call finds that same group and
             // sets its flag back, so no second one is added.
             if (!group) group = &s.panel->addComponent<CanvasGroup>();
             group->interactable = !on;
         }},
    };
    for (const Setup& s : setups) {
        s.apply(*this, true);
        clicks = 0;
        tap(over);
        EXPECT_EQ(clicks, 0) << s.name;
        s.apply(*this, false);
        // The counter is not reset in between: 0 after the blocked tap and 1 after this one show
        // that the setup alone held the click back.
        tap(over);
        EXPECT_EQ(clicks, 1) << s.name << " undone";
    }
}

TEST_F(ButtonScene, TintsItsImageWhileHeldAndWhenDisabled) {
    image->color = {1, 0.5f, 0.5f, 1};
    // Builds a new draw list per call, so it sees the current state. With at(), an empty list
    // throws instead of being read past its end.
    auto drawnColor = [&] { return drawn().ui.at(0).color; };

    press(over);
    // The product is taken per component, so the image's green of 0.5 is drawn as half of
    // pressedColor's green.
    EXPECT_EQ(drawnColor(), image->color * button->pressedColor);
    release(over);
    EXPECT_EQ(drawnColor(), image->color);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0.5f, 1)) << "the tint never changes the image's own colour";

    button->interactable = false;
    // The flag was set directly, with no touch in between, so a frame is run before the colour is
    // read.
    frame();
    EXPECT_EQ(drawnColor(), image->color * button->disabledColor);
}

// The label covers the whole button and is its child, so a touch at the centre meets the label
// first and has to travel up to the Button on the parent.
TEST_F(ButtonScene, ALabelOnTheButtonPassesItsTapsToTheButton) {
    GameObject& label = makeElement(image->gameObject(), "label", {0, 0}, {300, 150});
    Text& text = label.addComponent<Text>();
    text.text = "PLAY";
    text.raycastTarget = true; // even a label that takes touches hands them on
    tap(over);
    EXPECT_EQ(clicks, 1);
}
