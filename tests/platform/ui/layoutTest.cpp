/*
 * Checks where UI elements end up in screen pixels, and that touches land on the same place as the
 * drawing. The layout tests set transforms, produce a draw list and compare the single item's
 * centre, size and scale with values worked out by hand. The hit tests turn or collapse an image
 * and count the presses its recorder receives. Screen y grows upward, and positions are offsets
 * from the anchors in canvas units.
 */
#include "tests/support/uiSceneFixture.hpp"

using namespace uiTest;

namespace {

struct Placed {
    glm::vec2 center;
    glm::vec2 size;
    float scale;
};

Placed onlyItem(const FrameDrawList& list) {
    EXPECT_EQ(list.ui.size(), 1u);
    // The size check above does not stop the function, so an empty list has to be caught before
    // its first item is read. A zeroed result then fails the caller's checks.
    if (list.ui.empty()) return {};
    return {list.ui[0].center, list.ui[0].size, list.ui[0].scale};
}

void expectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    // A hundredth of a pixel leaves room for float rounding in the chained transforms.
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

} // namespace

TEST_F(UiScene, ElementsLandOnTheirPixelsOnScreensOfDifferentSizes) {
    GameObject& canvas = makeCanvas();
    Image& image = makeImage(canvas, "image", {0, 0}, {100, 100});
    // One image is reused for all rows, so a row sets all five layout values and nothing is left
    // from the row before.
    Transform& t = image.transform();

    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::ivec2 screen;
        glm::vec2 center, pixels;
    };
    // Third row: the anchor is the corner (1080, 1920), the offset puts the pivot at (1060, 1890),
    // and half the size back from there gives the centre (960, 1840). With stretched anchors the
    // size is added to the parent's: 1080 - 100 = 980, which becomes 490 pixels on the half-size
    // screen.
    const Case cases[] = {
        {"stretched inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {1080, 1920},
         {540, 960},
         {980, 1720}},
        {"stretched inset, half-size screen",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {540, 960},
         {270, 480},
         {490, 860}},
        {"top-right corner, pivot at the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {1080, 1920},
         {960, 1840},
         {200, 100}},
        // 1080 x 2400: fit keeps 1 px per unit, so the top edge is 240 units further up.
        {"top-right corner on a taller phone",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -30},
         {200, 100},
         {1080, 2400},
         {960, 2320},
         {200, 100}},
        {"bottom stripe",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 40},
         {0, 160},
         {1080, 1920},
         {540, 120},
         {1080, 160}},
    };
    for (const Case& c : cases) {
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.size;
        FrameDrawList list;
        // Set before appendUi, which takes the screen size from the list. This is how one test
        // covers several screens.
        list.screenSize = c.screen;
        appendUi(list);
        const Placed p = onlyItem(list);
        expectNear(p.center, c.center, std::string(c.name) + " centre");
        expectNear(p.size, c.pixels, std::string(c.name) + " size");
    }
}

TEST_F(UiScene, NestedElementsCarryTheirParentsScaleAndRotation) {
    GameObject& canvas = makeCanvas();
    GameObject& parent = makeElement(canvas, "parent", {100, 0}, {400, 400});
    parent.transform().setLocalScale({2, 2, 1});
    Image& child = makeImage(parent, "child", {50, 0}, {100, 50});

    Placed p = onlyItem(drawn());
    // The child's offset of 50 is doubled by the parent's scale, but the parent's own offset of
    // 100 is not: 540 + 100 + 100 = 740.
    expectNear(p.center, {540 + 100 + 2 * 50, 960}, "scaled centre");
    expectNear(p.size, {200, 100}, "scaled size");
    EXPECT_FLOAT_EQ(p.scale, 2.f) << "pixels per canvas unit include the parent's scale";

    parent.transform().setLocalEulerAngles({0, 0, 90});
    const FrameDrawList list = drawn();
    p = onlyItem(list);
    // The scaled offset (100, 0) turns a quarter counter-clockwise into (0, 100), so the child
    // moves from beside the parent to above it.
    expectNear(p.center, {640, 960 + 100}, "child swung round the parent's pivot");
    // Angles are set in degrees but reach the draw list in radians.
    EXPECT_NEAR(list.ui[0].rotation, glm::radians(90.f), 1e-4f);
    (void)child;
}

TEST_F(UiScene, RotatedElementIsHitWhereItIsDrawn) {
    GameObject& canvas = makeCanvas();
    Image& bar = makeImage(canvas, "bar", {0, 0}, {400, 100});
    bar.transform().setLocalEulerAngles({0, 0, 90}); // now 100 wide, 400 tall
    auto& recorder = bar.gameObject().addComponent<PointerRecorder>();

    struct Case {
        glm::vec2 at;
        bool hit;
    };
    // After the turn the bar reaches 50 units sideways and 200 up and down. So (45, -195) is just
    // inside and (55, 0) misses by 5.
    const Case cases[] = {
        {centre + glm::vec2(0, 180), true},   // inside the turned bar only
        {centre + glm::vec2(180, 0), false},  // inside the unturned bar only
        {centre + glm::vec2(45, -195), true}, // near a corner
        {centre + glm::vec2(55, 0), false},   // just beside it
    };
    for (const Case& c : cases) {
        // The recorder keeps counting across the cases, so only the difference belongs to this
        // tap.
        const int before = recorder.downs;
        tap(c.at);
        EXPECT_EQ(recorder.downs - before, c.hit ? 1 : 0) << c.at.x << "," << c.at.y;
    }
}

TEST_F(UiScene, ElementScaledToNothingIsNeitherDrawnNorHit) {
    GameObject& canvas = makeCanvas();
    Image& image = makeImage(canvas, "popup", {0, 0}, {300, 300});
    // Zero in x and y leaves no area, so the tap at its exact centre must miss and no item may
    // reach the draw list.
    image.transform().setLocalScale({0, 0, 1});
    auto& recorder = image.gameObject().addComponent<PointerRecorder>();
    tap(centre);
    EXPECT_EQ(recorder.downs, 0);
    EXPECT_TRUE(drawn().ui.empty());
}
