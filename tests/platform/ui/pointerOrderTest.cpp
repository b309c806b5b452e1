/*
 * Places overlapping images, touches them and checks which one receives the press and the release.
 * A recorder on an image counts its downs and ups, and the tests compare these counts after each
 * gesture. Together they fix the order of choice: canvas sort order, then children over parents
 * and later siblings over earlier ones, with groups and flags able to take an element out. They
 * also cover what happens after the press: the release follows it, and fingers are kept apart.
 */
#include "platform/ui/canvasGroup.hpp"
#include "tests/support/uiSceneFixture.hpp"

using namespace uiTest;

namespace {

// The recorder becomes a component of the image's own object. The reference lets the test read its
// counts later.
PointerRecorder& recorded(Image& image) {
    return image.gameObject().addComponent<PointerRecorder>();
}

} // namespace

TEST_F(UiScene, TopmostOfOverlappingElementsGetsThePress) {
    GameObject& canvas = makeCanvas();
    auto& first = recorded(makeImage(canvas, "first", {0, 0}, {400, 400}));
    // Spans -100 to 300 across, while the first spans -200 to 200. Both cover the centre, and only
    // the first covers the point at -150.
    auto& second = recorded(makeImage(canvas, "second", {100, 0}, {400, 400}));
    Image& parentImage = makeImage(canvas, "parent", {0, -600}, {400, 400});
    auto& parent = recorded(parentImage);
    // Sits in the middle of its parent, so a tap on the parent's centre is inside both.
    auto& child = recorded(makeImage(parentImage.gameObject(), "child", {0, 0}, {100, 100}));

    tap(centre);
    EXPECT_EQ(second.downs, 1) << "the later sibling is drawn above";
    EXPECT_EQ(second.ups, 1);
    EXPECT_EQ(first.downs, 0);

    tap(centre + glm::vec2(-150, 0)); // only the first covers this point
    EXPECT_EQ(first.downs, 1);

    tap(centre + glm::vec2(0, -600));
    EXPECT_EQ(child.downs, 1) << "children are above their parent";
    EXPECT_EQ(parent.downs, 0);
}

TEST_F(UiScene, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
    // The curtain is created first, so by creation order the game canvas would lie on top and take
    // the press.
    GameObject& curtain = makeCanvas(10);
    GameObject& game = makeCanvas(0);
    auto& onCurtain = recorded(makeImage(curtain, "curtain", {0, 0}, {400, 400}));
    auto& onGame = recorded(makeImage(game, "hud", {0, 0}, {400, 400}));

    tap(centre);
    EXPECT_EQ(onCurtain.downs, 1);
    EXPECT_EQ(onGame.downs, 0);

    // Changed on a live canvas: the order has to be looked up again for the next press, and -1 now
    // lies below the game's 0.
    curtain.getComponent<Canvas>()->sortOrder = -1;
    tap(centre);
    EXPECT_EQ(onGame.downs, 1);
}

TEST_F(UiScene, GroupThatDoesNotBlockRaycastsAndNonTargetsLetTouchesThrough) {
    GameObject& canvas = makeCanvas();
    auto& below = recorded(makeImage(canvas, "below", {0, 0}, {400, 400}));
    Image& overlay = makeImage(canvas, "overlay", {0, 0}, {400, 400});
    auto& onOverlay = recorded(overlay);

    // The overlay stays on top and active. Only its group's flag takes it out of the search for a
    // target.
    overlay.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
    tap(centre);
    EXPECT_EQ(below.downs, 1);
    EXPECT_EQ(onOverlay.downs, 0);

    // Blocking is switched back on so that the second half depends on raycastTarget alone.
    overlay.gameObject().getComponent<CanvasGroup>()->blocksRaycasts = true;
    overlay.raycastTarget = false;
    tap(centre);
    // Two in total: one press came through for each of the two ways of letting it pass.
    EXPECT_EQ(below.downs, 2);
}

TEST_F(UiScene, TouchesStayVisibleToInputWhenTheUiTakesThem) {
    GameObject& canvas = makeCanvas();
    auto& target = recorded(makeImage(canvas, "fullscreen", {0, 0}, {1080, 1920}));
    press(centre);
    EXPECT_EQ(target.downs, 1);
    // The touch is still counted although the image took the press. An assertion, because
    // getTouch(0) below needs a touch to exist.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::began);
}

TEST_F(UiScene, ReleaseGoesToTheElementThatGotThePress) {
    GameObject& canvas = makeCanvas();
    auto& left = recorded(makeImage(canvas, "left", {-300, 0}, {300, 300}));
    auto& right = recorded(makeImage(canvas, "right", {300, 0}, {300, 300}));
    press(centre + glm::vec2(-300, 0));
    // The finger is over the right image by the time it lifts, yet the press belongs to the left
    // one, which also gets the up.
    moveTo(centre + glm::vec2(300, 0));
    release(centre + glm::vec2(300, 0));
    EXPECT_EQ(left.downs, 1);
    EXPECT_EQ(left.ups, 1);
    // Counts are not negative, so a sum of zero means that neither event arrived.
    EXPECT_EQ(right.downs + right.ups, 0);
}

TEST_F(UiScene, TwoFingersPressTwoElementsAtOnce) {
    GameObject& canvas = makeCanvas();
    auto& left = recorded(makeImage(canvas, "left", {-300, 0}, {300, 300}));
    auto& right = recorded(makeImage(canvas, "right", {300, 0}, {300, 300}));
    // Both touches are queued before a single frame, so they have to be handled together. The last
    // argument is the finger's id, which tells them apart.
    push(InputEvent::Type::touchDown, centre + glm::vec2(-300, 0), 1);
    push(InputEvent::Type::touchDown, centre + glm::vec2(300, 0), 2);
    frame();
    EXPECT_EQ(left.downs, 1);
    EXPECT_EQ(right.downs, 1);
    // Lifts finger 2 only. Finger 1 is still down, so the left image must not see an up.
    release(centre + glm::vec2(300, 0), 2);
    EXPECT_EQ(right.ups, 1);
    EXPECT_EQ(left.ups, 0);
}

TEST_F(UiScene, AnIconOnAGameControlPassesItsPressesToTheControl) {
    GameObject& canvas = makeCanvas();
    Image& steer = makeImage(canvas, "steerLeft", {-300, -700}, {300, 300});
    auto& control = recorded(steer);
    // A child in the middle of the control and without a recorder, so a tap on the centre meets
    // the icon first and has to be handed up to its parent.
    GameObject& label = makeElement(steer.gameObject(), "arrow", {0, 0}, {200, 200});
    Image& icon = label.addComponent<Image>();
    icon.sprite.shape = SpriteShape::icon;
    tap(centre + glm::vec2(-300, -700));
    EXPECT_EQ(control.downs, 1);
    EXPECT_EQ(control.ups, 1);
}
