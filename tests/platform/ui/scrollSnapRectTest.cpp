/*
 * Drives a horizontally paged scroll view with simulated touches and checks which page it settles
 * on, where its content stops and how its buttons and indicators follow. The fixture builds a
 * three-page view with an item button on the first page, two page buttons and three dots, then
 * runs a frame so the component has set itself up before a test touches it. Tests press, move and
 * release relative to `centre`, let frames pass where a move has to finish, then read back
 * `currentPage()` and the content's x. Page n is in view when the content stands at minus n page
 * widths.
 */
#include "platform/ui/scrollSnapRect.hpp"

#include "platform/ui/button.hpp"
#include "tests/support/uiSceneFixture.hpp"

using namespace uiTest;

namespace {

constexpr float pageWidth = 1000.f;

class ScrollScene : public UiScene {
  public:
    void SetUp() override {
        UiScene::SetUp();
        GameObject& canvas = makeCanvas();
        GameObject& view = makeElement(canvas, "shop", {0, 0}, {pageWidth, 800});
        content = &makeElement(view, "content", {0, 0}, {pageWidth, 800});
        // The pages are created on top of each other; spreading them out is left to the component.
        for (int i = 0; i < 3; ++i)
            makeImage(*content, "page", {0, 0}, {pageWidth, 800});
        Image& itemImage =
            makeImage(content->transform().getChild(0)->gameObject(), "item", {0, 0}, {300, 300});
        item = &itemImage.gameObject().addComponent<Button>();
        item->onClick.add(this, [this] { ++itemClicks; });

        scroll = &view.addComponent<ScrollSnapRect>();
        previous =
            &makeImage(canvas, "previous", {-400, -700}, {150, 150}).gameObject().addComponent<Button>();
        next = &makeImage(canvas, "next", {400, -700}, {150, 150}).gameObject().addComponent<Button>();
        scroll->previousButton = Ref<Button>(previous);
        scroll->nextButton = Ref<Button>(next);
        for (int i = 0; i < 3; ++i)
            scroll->pageIndicators.push_back(
                Ref<Image>(makeImage(canvas, "dot", {-100.f + 100.f * i, -850}, {40, 40})));
        // Must follow the button and dot assignments: the tests expect the first dot selected and
        // the previous button disabled without running another frame.
        frame();
    }

    float contentX() const { return content->transform().anchoredPosition.x; }
    // A drag of `distance` pixels to the right spread over `steps` frames, then a release.
    void drag(float distance, int steps) {
        // The item reaches 150 from the centre and the view 400, so an offset of 200 misses the
        // one and stays on the other.
        glm::vec2 at = centre + glm::vec2(0, 200); // on the page, off the item button
        press(at);
        // With zero steps the loop is skipped, so nothing divides by zero and the release alone
        // carries the whole distance.
        for (int i = 1; i <= steps; ++i)
            moveTo(at + glm::vec2(distance * static_cast<float>(i) / steps, 0));
        release(at + glm::vec2(distance, 0));
    }
    glm::vec4 indicatorColor(int i) { return scroll->pageIndicators[static_cast<size_t>(i)]->color; }

    GameObject* content = nullptr;
    ScrollSnapRect* scroll = nullptr;
    Button* item = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    int itemClicks = 0;
};

} // namespace

TEST_F(ScrollScene, ReleasedDragSnapsToAWholePage) {
    struct Case {
        const char* name;
        float distance; // pixels, positive = to the right
        int steps;      // frames the drag lasts (1/60 s each)
        int page;
    };
    // Speed counts as well as distance: 150 pixels in 4 frames is 2250 a second and turns the
    // page, while 300 pixels in 40 frames is 450 a second and, short of the 500 that make half a
    // page, falls back.
    const Case cases[] = {
        {"slow drag past half a page", -600.f, 40, 1},
        {"slow drag short of half a page", -300.f, 40, 0},
        {"fast short swipe turns a page", -150.f, 4, 1},
        {"fast swipe too short to count", -60.f, 4, 0},
        {"flick whose motion comes with the release", -150.f, 0, 1},
        {"drag beyond the first page", 700.f, 40, 0},
    };
    for (const Case& c : cases) {
        // A case may end on page 1, so each one starts again from page 0.
        scroll->setPage(0, false);
        drag(c.distance, c.steps);
        // 90 frames give the snap 1.5 s to end, since the position is then compared with the exact
        // page offset.
        frames(90);
        EXPECT_EQ(scroll->currentPage(), c.page) << c.name;
        EXPECT_FLOAT_EQ(contentX(), -pageWidth * static_cast<float>(c.page)) << c.name;
    }
}

TEST_F(ScrollScene, DraggingMovesThePagesWithTheFingerAndDoesNotClickWhatItStartedOn) {
    const glm::vec2 onItem = centre;
    press(onItem);
    moveTo(onItem + glm::vec2(-100, 0));
    moveTo(onItem + glm::vec2(-250, 0));
    EXPECT_FLOAT_EQ(contentX(), -250.f);
    // Back where the press began, the total movement is zero and the pointer is over the item
    // again, so only the path in between tells this from a click.
    moveTo(onItem);
    release(onItem);
    EXPECT_EQ(itemClicks, 0) << "a drag is not a click";
    tap(onItem);
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(ScrollScene, ButtonsTurnPagesAndIndicatorsFollow) {
    EXPECT_EQ(indicatorColor(0), scroll->selectedIndicatorColor);
    EXPECT_FALSE(previous->isInteractable()) << "no page before the first";

    tap(centre + glm::vec2(400, -700));
    frames(90);
    EXPECT_EQ(scroll->currentPage(), 1);
    EXPECT_FLOAT_EQ(contentX(), -pageWidth);
    EXPECT_EQ(indicatorColor(0), scroll->unselectedIndicatorColor);
    EXPECT_EQ(indicatorColor(1), scroll->selectedIndicatorColor);

    // No frames are run between these taps: the page number has to change with the tap itself, not
    // when the content arrives.
    tap(centre + glm::vec2(400, -700));
    tap(centre + glm::vec2(400, -700)); // already on the last page
    EXPECT_EQ(scroll->currentPage(), 2);
    tap(centre + glm::vec2(-400, -700));
    EXPECT_EQ(scroll->currentPage(), 1);
}

TEST_F(ScrollScene, StartsOnTheStartingPage) {
    GameObject& canvas = makeCanvas(1);
    GameObject& view = makeElement(canvas, "worlds", {0, 0}, {500, 500});
    GameObject& pages = makeElement(view, "content", {0, 0}, {500, 500});
    for (int i = 0; i < 4; ++i)
        makeImage(pages, "page", {0, 0}, {500, 500});
    ScrollSnapRect& worlds = view.addComponent<ScrollSnapRect>();
    // Set after the component is added but before its first frame, which is when it has to take
    // effect: 2 pages of 500 put the content at -1000.
    worlds.startingPage = 2;
    frame();
    EXPECT_EQ(worlds.currentPage(), 2);
    EXPECT_FLOAT_EQ(pages.transform().anchoredPosition.x, -1000.f);
    EXPECT_FLOAT_EQ(pages.transform().getChild(3)->anchoredPosition.x, 1500.f) << "pages laid side by side";
}

// Before the first layout the pages lie on top of each other: not drawn until laid side by side.
TEST_F(ScrollScene, ThePagesAreNotDrawnBeforeTheyAreLaidSideBySide) {
    GameObject& canvas = makeCanvas(1);
    GameObject& view = makeElement(canvas, "skins", {0, 0}, {500, 500});
    GameObject& pages = makeElement(view, "content", {0, 0}, {500, 500});
    for (int i = 0; i < 2; ++i)
        makeImage(pages, "page", {0, 0}, {500, 500});
    view.addComponent<ScrollSnapRect>();
    // The test adds no CanvasGroup, so the component must have done it while being added. The same
    // pointer is read again after the frames, so the group has to stay in place.
    const auto* veil = pages.getComponent<CanvasGroup>();
    ASSERT_NE(veil, nullptr);
    EXPECT_FLOAT_EQ(veil->alpha, 0.f) << "built, not laid out yet";
    frame();
    frame();
    EXPECT_FLOAT_EQ(pages.transform().getChild(1)->anchoredPosition.x, 500.f);
    EXPECT_FLOAT_EQ(veil->alpha, 1.f);
}
