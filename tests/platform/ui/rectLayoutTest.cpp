/*
 * Checks the layout arithmetic on its own, with no scene, canvas or input. Rectangles are placed
 * in a parent from anchors, pivot, offset and size, the canvas scale is computed for several
 * screen shapes, and points are sent through combined transforms and back. Expected values are
 * worked out by hand, so a failure here points at the formulas and not at the UI built on them.
 */
#include "platform/ui/rectLayout.hpp"

#include "platform/ui/affine2.hpp"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void expectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

TEST(RectLayout, PlacesAnchorsPivotAndSizeInTheParent) {
    // Parent: a 1000 x 2000 rectangle centred on its pivot.
    const Rect parent{{-500.f, -1000.f}, {1000.f, 2000.f}};
    // Two results are compared separately: where the pivot lands in the parent, and the element's
    // rectangle measured from that pivot. The lower corner is therefore minus pivot times size.
    struct Case {
        const char* name;
        RectAnchoring anchoring;
        glm::vec2 pivotInParent;
        glm::vec2 min; // own rectangle, relative to the pivot
        glm::vec2 size;
    };
    // Third row: the parent's top-right corner is (500, 1000), and the offset moves the pivot to
    // (470, 960). With the pivot at the element's own top-right corner, the rectangle starts at
    // (-200, -100). In the first row the anchors span the parent, so the width is 1000 - 40 = 960.
    const Case cases[] = {
        {"stretched with a 20-unit inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {0, 0},
         {-480, -980},
         {960, 1960}},
        {"stretched, pivot at a corner, shifted",
         {{0, 0}, {1, 1}, {0, 0}, {10, 5}, {0, 0}},
         {-490, -995},
         {0, 0},
         {1000, 2000}},
        {"top-right corner anchor, pivot top-right",
         {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {200, 100}},
         {470, 960},
         {-200, -100},
         {200, 100}},
        {"bottom-left anchor, centred pivot",
         {{0, 0}, {0, 0}, {0.5f, 0.5f}, {150, 80}, {300, 160}},
         {-350, -920},
         {-150, -80},
         {300, 160}},
        {"horizontal stripe along the top",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}},
         {0, 1000},
         {-500, -120},
         {1000, 120}},
    };
    for (const Case& c : cases) {
        const RectPlacement p = placeRect(parent, c.anchoring);
        expectNear(p.pivotInParent, c.pivotInParent, c.name);
        expectNear(p.rect.min, c.min, c.name);
        expectNear(p.rect.size, c.size, c.name);
    }
}

TEST(RectLayout, CanvasScaleFactorForScreenShapes) {
    const glm::vec2 reference{1080.f, 1920.f};
    struct Case {
        glm::vec2 screen;
        CanvasScaleMode mode;
        float match;
        float expected;
    };
    // Fit takes the smaller ratio: 1920 x 1080 gives 1.78 and 0.5625, so 0.5625. For 2160 x 1920
    // the ratios are 2 and 1; match 0 takes the width, 1 the height, and 0.5 gives their geometric
    // mean, the square root of 2. An empty screen yields 1, not 0, so the factor can still be
    // divided by.
    const Case cases[] = {
        {{1080, 1920}, CanvasScaleMode::fit, 0.f, 1.f},
        {{540, 960}, CanvasScaleMode::fit, 0.f, 0.5f},
        {{1080, 2400}, CanvasScaleMode::fit, 0.f, 1.f},     // tall phone: width decides
        {{1920, 1080}, CanvasScaleMode::fit, 0.f, 0.5625f}, // landscape desktop: height decides
        {{2160, 1920}, CanvasScaleMode::matchWidthOrHeight, 0.5f, 1.41421f},
        {{2160, 1920}, CanvasScaleMode::matchWidthOrHeight, 0.f, 2.f},
        {{2160, 1920}, CanvasScaleMode::matchWidthOrHeight, 1.f, 1.f},
        {{0, 0}, CanvasScaleMode::fit, 0.f, 1.f}, // no window yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvasScaleFactor(c.screen, reference, c.mode, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
}

TEST(RectLayout, RotatedScaledElementMapsBackToItsOwnSpace) {
    const float quarterTurn = glm::radians(90.f);
    const glm::quat rotation = glm::angleAxis(quarterTurn, glm::vec3(0, 0, 1));
    // The angle has to survive the trip through a quaternion, because the transform below is built
    // from the value read back.
    EXPECT_NEAR(zAngle(rotation), quarterTurn, 1e-5f);

    const Affine2 canvas = Affine2::uniformScale(2.f);
    const Affine2 element = Affine2::translateRotateScale({100, 50}, zAngle(rotation), {1.f, 3.f});
    // The right-hand transform is applied first: the element places the point in the canvas, then
    // the canvas scales it to pixels. Swapped, the offset (100, 50) would not be doubled.
    const Affine2 toScreen = canvas * element;
    expectNear(toScreen.apply({10, 0}), {200, 120}, "x axis turns to +y");
    // Step by step: (0, 10) is scaled to (0, 30), turned to (-30, 0), moved to (70, 50) and
    // doubled to (140, 100). Turning before scaling would give another point, since x and y scale
    // differently.
    expectNear(toScreen.apply({0, 10}), {140, 100}, "y axis turns to -x and is scaled 3x");

    Affine2 fromScreen;
    // The inverse comes back through the argument and the return value says whether there is one,
    // so the test stops here if it failed.
    ASSERT_TRUE(toScreen.tryInverse(fromScreen));
    expectNear(fromScreen.apply({140, 100}), {0, 10}, "inverse");

    // One zero axis is enough: the plane is flattened to a line, and a point on it can no longer
    // be traced back to a single origin.
    const Affine2 collapsed = Affine2::translateRotateScale({0, 0}, 0.f, {0.f, 1.f});
    EXPECT_FALSE(collapsed.tryInverse(fromScreen)) << "a zero-scale element has no inverse and no area";
}
