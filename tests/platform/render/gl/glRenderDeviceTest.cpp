// The GL device on small hand-made frames, read back pixel by pixel. Needs a display (Xvfb).

#include "platform/render/gl/glRenderDevice.hpp"

#include "platform/render/meshBuilders.hpp"
#include "tests/support/desktopTestSupport.hpp"

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Draws small hand-made frames with a real GL device and checks pixel colours, draw-call counts or
// files on disk. The fixture opens a hidden window, then makes the font and the device; a test
// fills a FrameDrawList, hands it to render() and probes the returned image, for meshes at the
// pixel where project() puts a world point. Rows count from the bottom, as in GL, so a larger y is
// higher up. Two tests swap window and device and also read the window's own framebuffer. Draw
// lists hold raw mesh pointers, so a test must keep its meshes alive while it draws.
constexpr glm::ivec2 screen{180, 320};

class GlDeviceTest : public ::testing::Test {
  protected:
    // A skip or a failed ASSERT here returns early and keeps the test body from running, so the
    // bodies use window, font and device without checking them for null.
    void SetUp() override {
        window = testing::openHiddenWindow(screen);
        if (!window) GTEST_SKIP() << "no display: run under xvfb-run";
        font = std::make_shared<Font>();
        font->load(FontPaths::defaults());
        // The callback looks up the window member when it is called rather than keeping a pointer
        // to today's window. It must not run while that member is null, as it is between the
        // resets in the tests that change windows.
        device = std::make_unique<GlRenderDevice>(font, [this] { return window->drawableSize(); });
        ASSERT_TRUE(device->ready());
    }

    // The eye sits at the origin and looks along +z with +y up, which puts world +x on the left of
    // the picture. With a 60 degree vertical angle, one unit at depth z covers about 160 / (tan
    // 30° · z) = 277 / z pixels, so 27.7 pixels at depth 10. The sky is red at the horizon and
    // blue at the top unless a test overrides it.
    static FrameDrawList cameraFrame() {
        FrameDrawList frame;
        frame.screenSize = screen;
        frame.hasCamera = true;
        frame.camera.view = glm::lookAt(glm::vec3(0.f), glm::vec3(0.f, 0.f, 1.f), glm::vec3(0.f, 1.f, 0.f));
        frame.camera.projection =
            glm::perspective(glm::radians(60.f), float(screen.x) / screen.y, 0.1f, 500.f);
        frame.camera.background = {1.f, 0.f, 0.f, 1.f};
        frame.camera.backgroundTop = {0.f, 0.f, 1.f, 1.f};
        return frame;
    }

    // Follows a world point through view, projection and the divide by w to a pixel: ndc -1..1
    // becomes 0..1, then 0..180 by 0..320. For example (-1.5, -3, 10) lands at about (131, 76).
    // The point must lie in front of the camera and inside the view, since nothing is clamped
    // before the pixel is looked up.
    static glm::ivec2 project(const FrameDrawList& frame, glm::vec3 world) {
        const glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(world, 1.f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(frame.screenSize));
    }

    // A failed draw is recorded but does not stop the test, so later colour checks may fail as a
    // consequence; look at this failure first. Scale 1 asks for an image of the frame's own
    // screenSize.
    GlRenderDevice::Image render(const FrameDrawList& frame) {
        GlRenderDevice::Image image;
        EXPECT_TRUE(device->renderToImage(frame, 1.f, image));
        return image;
    }

    // The matrix scales first and then moves, so size does not affect the position. Being unlit,
    // the box should show its plain colour, which lets tests compare pixels with exact values. The
    // draw keeps mesh.get(), so the caller's MeshPtr has to live until the frame is drawn.
    static MeshDraw unlitBox(const MeshPtr& mesh, glm::vec3 at, float size, glm::vec3 color) {
        MeshDraw d;
        d.mesh = mesh.get();
        d.model = glm::scale(glm::translate(glm::mat4(1.f), at), glm::vec3(size));
        d.material.color = glm::vec4(color, 1.f);
        d.material.unlit = true;
        return d;
    }

    // Expected channels run 0..1 and the tolerance is in steps of 0..255: 0.5 with tolerance 4
    // accepts 124 to 131. Alpha is not compared.
    static void expectColor(glm::u8vec4 got, glm::vec3 expected, int tolerance, const char* what) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], expected[c] * 255.f, tolerance) << what << " channel " << c;
    }

    // Members are destroyed in reverse order, so the device goes before the font and the window
    // whose GL context it uses. Keep the window declared first.
    std::unique_ptr<DesktopWindow> window;
    std::shared_ptr<Font> font;
    std::unique_ptr<GlRenderDevice> device;
};

TEST_F(GlDeviceTest, SkyRunsFromTheHorizonColourUpAndFogMeltsFarMeshesIntoTheFogColour) {
    const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.f);
    FrameDrawList frame = cameraFrame();
    // Fog starts at 20 and is complete at 50. The near box is about 10.5 units away and must stay
    // white; the two at depth 150 are far past the end, so one turns pure green and the other
    // keeps its yellow through its fogged flag alone.
    frame.fog = {true, {0.f, 1.f, 0.f}, 20.f, 50.f};
    const glm::vec3 nearBox{-1.5f, -3.f, 10.f}, farBox{40.f, -60.f, 150.f},
        unfoggedFarBox{-40.f, 40.f, 150.f};
    frame.meshes.push_back(unlitBox(box, nearBox, 2.f, {1.f, 1.f, 1.f}));
    frame.meshes.push_back(unlitBox(box, farBox, 30.f, {1.f, 1.f, 1.f}));
    frame.meshes.push_back(unlitBox(box, unfoggedFarBox, 30.f, {1.f, 1.f, 0.f}));
    // Changes the box pushed last, so this line has to stay right behind that push.
    frame.meshes.back().material.fogged = false;
    const GlRenderDevice::Image image = render(frame);

    // Probes sit a pixel or so inside the edges, where the gradient has all but reached its end
    // colour; the tolerance of 6 takes up the rest.
    expectColor(image.at(screen.x / 2, 1), {1.f, 0.f, 0.f}, 6, "bottom of the sky");
    expectColor(image.at(screen.x / 2, screen.y - 2), {0.f, 0.f, 1.f}, 6, "top of the sky");
    // The camera looks level: everything below the middle of the picture is below the horizon,
    // sky the fog's colour runs into, so it is the horizon colour (no seam against fogged ground).
    expectColor(image.at(screen.x / 4, screen.y * 3 / 8), {1.f, 0.f, 0.f}, 6, "sky below the horizon");
    const glm::ivec2 n = project(frame, nearBox), f = project(frame, farBox),
                     u = project(frame, unfoggedFarBox);
    expectColor(image.at(n.x, n.y), {1.f, 1.f, 1.f}, 3, "box before the fog starts");
    expectColor(image.at(f.x, f.y), {0.f, 1.f, 0.f}, 3, "box past the fog's end");
    expectColor(image.at(u.x, u.y), {1.f, 1.f, 0.f}, 3, "box that ignores fog");
}

TEST_F(GlDeviceTest, TransparentAndAdditiveSurfacesBlendOverWhatIsBehind) {
    const MeshPtr quad = makeQuad({1.f, 1.f});
    FrameDrawList frame = cameraFrame();
    frame.camera.background = frame.camera.backgroundTop = {0.f, 0.f, 1.f, 1.f};
    // Seen from the origin looking along +z, the quad's front (+z) faces away: turn it round.
    const auto facing = [&](glm::vec3 at, glm::vec4 color, bool additive) {
        MeshDraw d;
        d.mesh = quad.get();
        // Read from right to left: the quad is turned half round about y, doubled in size, then
        // moved to its place. Turning last would swing it round the origin to behind the camera.
        d.model = glm::rotate(glm::scale(glm::translate(glm::mat4(1.f), at), glm::vec3(2.f)),
                              glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
        d.material.color = color;
        d.material.unlit = true;
        d.material.transparent = !additive;
        d.material.additive = additive;
        return d;
    };
    const glm::vec3 glass{-1.5f, 0.f, 8.f}, glow{1.5f, 0.f, 8.f};
    frame.meshes.push_back(facing(glass, {1.f, 1.f, 1.f, 0.5f}, false));
    frame.meshes.push_back(facing(glow, {1.f, 0.f, 0.f, 1.f}, true));
    const GlRenderDevice::Image image = render(frame);
    const glm::ivec2 g = project(frame, glass), a = project(frame, glow);
    // Half of white plus half of blue gives red and green 0.5 and blue 0.5 + 0.5 = 1. The additive
    // quad keeps all of the blue and adds its red, giving (1, 0, 1).
    expectColor(image.at(g.x, g.y), {0.5f, 0.5f, 1.f}, 4, "half-transparent white over blue");
    expectColor(image.at(a.x, a.y), {1.f, 0.f, 1.f}, 4, "additive red over blue");
}

TEST_F(GlDeviceTest, UiShapesCoverExactlyTheirShape) {
    FrameDrawList frame;
    frame.screenSize = screen;
    const glm::vec4 white{1.f};
    // Each item is a 60 by 60 square about its centre, so it reaches 30 pixels to every side; the
    // probes below are measured from that.
    const auto item = [&](glm::vec2 centre, SpriteShape shape) {
        UiItem i;
        i.center = centre;
        i.size = {60.f, 60.f};
        i.color = white;
        i.sprite.shape = shape;
        return i;
    };
    UiItem circle = item({45, 270}, SpriteShape::circle);
    UiItem ring = item({135, 270}, SpriteShape::ring);
    ring.sprite.thickness = 8.f;
    UiItem radial = item({45, 160}, SpriteShape::circle);
    radial.fill = FillMethod::radial360;
    radial.fillAmount = 0.25f;
    radial.fillOrigin = 2; // from the top, clockwise: the upper right quarter
    UiItem bar = item({135, 160}, SpriteShape::none);
    bar.fill = FillMethod::horizontal;
    bar.fillAmount = 0.5f;
    UiItem rounded = item({45, 50}, SpriteShape::roundedRect);
    rounded.sprite.cornerRadius = 20.f;
    UiItem shaded = item({135, 50}, SpriteShape::none);
    shaded.sprite.gradient = GradientDirection::vertical;
    shaded.sprite.gradientColor = {0.f, 1.f, 1.f, 1.f}; // white at the bottom, cyan (red gone) at the top
    frame.ui = {circle, ring, radial, bar, rounded, shaded};
    const GlRenderDevice::Image image = render(frame);

    // The frame has no camera and the shapes are white, so the red channel tells covered from
    // empty: above 240 or below 15. For the gradient item, whose whole rect is drawn, it tells the
    // white end from the cyan one.
    struct Probe {
        const char* what;
        glm::ivec2 at;
        bool covered;
    };
    // Offsets decide what is hit. The circle's corner probe is (27, 27) from the centre, 38 pixels
    // away against a radius of 30. The ring probe is 26 out, inside the band from 22 to 30. The
    // rounded corner probe is 25 from the corner circle's centre (35, 40), beyond its radius of
    // 20. The half-filled bar ends at x = 135, between 115 and 155.
    const Probe probes[] = {
        {"circle centre", {45, 270}, true},       {"circle's rect corner", {18, 243}, false},
        {"ring centre", {135, 270}, false},       {"on the ring", {135, 296}, true},
        {"radial upper right", {58, 173}, true},  {"radial upper left", {32, 173}, false},
        {"radial lower right", {58, 147}, false}, {"bar left half", {115, 160}, true},
        {"bar right half", {155, 160}, false},    {"rounded rect edge middle", {17, 50}, true},
        {"rounded rect corner", {17, 22}, false}, {"gradient bottom", {135, 22}, true},
        {"gradient top", {135, 78}, false},
    };
    for (const Probe& p : probes) {
        const glm::u8vec4 c = image.at(p.at.x, p.at.y);
        if (p.covered)
            EXPECT_GT(c.r, 240) << p.what;
        else
            EXPECT_LT(c.r, 15) << p.what;
    }
}

// Draws three wide letters and sorts every lit pixel by whether it lies in the label's rect.
TEST_F(GlDeviceTest, TextDrawsInsideItsRect) {
    FrameDrawList frame;
    frame.screenSize = screen;
    UiItem label;
    label.kind = UiItemKind::text;
    label.center = {90, 160};
    label.size = {160, 60};
    label.text = "ЖЖЖ";
    label.fontSize = 40.f;
    frame.ui.push_back(label);
    const GlRenderDevice::Image image = render(frame);
    int inside = 0, outside = 0;
    for (int y = 0; y < screen.y; ++y)
        for (int x = 0; x < screen.x; ++x) {
            // Counting from half brightness leaves out faint smoothed edges, which would otherwise
            // make the demand for zero pixels outside too strict.
            const bool lit = image.at(x, y).r > 128;
            // The rect spans x 10 to 170 and y 130 to 190; the strict comparison counts the border
            // pixels themselves as outside.
            const bool inRect = std::abs(x - 90) < 80 && std::abs(y - 160) < 30;
            (inRect ? inside : outside) += lit ? 1 : 0;
        }
    // The minimum keeps the test from passing on an empty picture, in which nothing would lie
    // outside either.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlDeviceTest, ManyDrawsOfFewMeshesCostFewDrawCalls) {
    const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.1f), ball = makeUvSphere(0.5f);
    FrameDrawList frame = cameraFrame();
    // Every fourth draw is the ball, 10 against 30 boxes, and they are mixed in the list. Getting
    // down to two draws therefore takes grouping by mesh, not just joining neighbours.
    for (int i = 0; i < 40; ++i)
        frame.meshes.push_back(unlitBox(i % 4 ? box : ball, {0.f, 0.f, 5.f + i}, 1.f, {1, 1, 1}));
    for (int i = 0; i < 200; ++i)
        frame.billboards.push_back({{0.f, 1.f, 6.f + i * 0.1f}});
    for (int i = 0; i < 60; ++i) {
        UiItem item;
        // Items are 8 wide but just 1 pixel apart, so shapes and digits overlap heavily. Any
        // change in their drawing order would show when the two pictures are compared.
        item.center = {10.f + i, 10.f};
        item.size = {8.f, 8.f};
        if (i % 2) {
            item.kind = UiItemKind::text;
            item.text = "7";
        }
        frame.ui.push_back(item);
    }
    device->setGlyphsApart(false);
    // Statistics are read right after the render they belong to, before another frame is drawn.
    device->render(frame);
    // sky + one instanced draw per mesh + particles + the whole UI
    EXPECT_EQ(device->stats().drawCalls, 1 + 2 + 1 + 1);
    // As a software rasteriser draws it: a draw for each run of shapes or of glyphs.
    device->setGlyphsApart(true);
    device->render(frame);
    // Shapes and digits alternate, so each of the 60 items is a run of its own: the worst case for
    // this mode.
    EXPECT_EQ(device->stats().drawCalls, 1 + 2 + 1 + 60);
    const GlRenderDevice::Image apart = render(frame);
    device->setGlyphsApart(false);
    const GlRenderDevice::Image together = render(frame);
    EXPECT_EQ(apart.rgba, together.rgba) << "the same picture either way";
    EXPECT_EQ(device->cachedMeshCount(), 2u);
    EXPECT_GE(device->stats().cpuMilliseconds, 0.0);
}

TEST_F(GlDeviceTest, MeshesUnusedForAWhileAreDroppedAndDrawnAgainWhenTheyComeBack) {
    // An evicted mesh's entry is reused for the next new mesh: each must still draw its own shape.
    const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.f), ball = makeUvSphere(0.5f);
    // The black background means that a lit pixel can come from the mesh alone, so the count
    // measures its outline.
    FrameDrawList empty = cameraFrame();
    empty.camera.background = empty.camera.backgroundTop = {0.f, 0.f, 0.f, 1.f};
    const auto litPixels = [&](const MeshPtr& mesh) {
        FrameDrawList frame = empty;
        frame.meshes.push_back(unlitBox(mesh, {0.f, 0.f, 10.f}, 4.f, {1.f, 1.f, 1.f}));
        const GlRenderDevice::Image image = render(frame);
        int lit = 0;
        for (int y = 0; y < screen.y; ++y)
            for (int x = 0; x < screen.x; ++x)
                lit += image.at(x, y).r > 128 ? 1 : 0;
        return lit;
    };
    const int boxPixels = litPixels(box);
    const int ballPixels = litPixels(ball);
    ASSERT_GT(ballPixels, 100);
    // The box's front face is at depth 8 and about 138 pixels wide, some 19,000 in all; the ball's
    // disc has a radius near 57, about 10,000. The gap is wide enough to tell the two shapes apart
    // by count.
    ASSERT_GT(boxPixels, ballPixels) << "a box of the ball's width covers more than the ball";
    // Frames that do not use the meshes age them out of the cache. The MeshPtrs stay alive
    // throughout, so it is disuse and not destruction that drops them.
    for (int i = 0; i < 400; ++i)
        device->render(empty);
    EXPECT_EQ(device->cachedMeshCount(), 0u);
    // The ball comes back first this time, the reverse of the first round, so a cache entry still
    // carrying the other shape would change a count.
    EXPECT_EQ(litPixels(ball), ballPixels);
    EXPECT_EQ(litPixels(box), boxPixels);
    EXPECT_EQ(device->cachedMeshCount(), 2u);
}

TEST_F(GlDeviceTest, AFrameDrawnToTheWindowIsMultisampledLikeItsScreenshot) {
    // A white box turned about the view axis over a plain blue sky: its edges cross pixels at
    // an angle, so only multisampling gives them in-between shades.
#if defined(__SANITIZE_ADDRESS__)
    // The driver keeps a few allocations of a window without multisampling until the process ends.
    __lsan::ScopedDisabler driverAllocations;
#endif
    // The device is released while its window, and with it the GL context, still exists; the new
    // device is made after the new window for the same reason. The font is kept and shared.
    device.reset();
    window.reset();
    window = testing::openHiddenWindow(screen, false, true);
    ASSERT_TRUE(window);
    device = std::make_unique<GlRenderDevice>(font, [this] { return window->drawableSize(); });
    const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.f);
    FrameDrawList frame = cameraFrame();
    frame.camera.background = frame.camera.backgroundTop = {0.f, 0.f, 1.f, 1.f};
    MeshDraw turned = unlitBox(box, {0.f, 0.f, 10.f}, 4.f, {1.f, 1.f, 1.f});
    // The turn is applied before the scale and the move, so the box spins about its own centre,
    // which lies on the view axis.
    turned.model = glm::rotate(turned.model, glm::radians(30.f), glm::vec3(0.f, 0.f, 1.f));
    frame.meshes.push_back(turned);

    // Framebuffer 0 is the window itself. It is bound for drawing here and for reading below,
    // because render() further down draws to an image instead.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    device->render(frame);
    GlRenderDevice::Image onWindow;
    onWindow.width = screen.x;
    onWindow.height = screen.y;
    onWindow.rgba.resize(static_cast<size_t>(screen.x) * screen.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Packs rows without padding, to match the width * height * 4 bytes reserved above whatever
    // the width. glReadPixels starts at the bottom row, the same order at() is probed in.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, onWindow.rgba.data());
    // GL keeps an error until it is asked for, so this can also catch one left by the calls before
    // the read.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const GlRenderDevice::Image shot = render(frame);

    int differing = 0, shaded = 0;
    for (int y = 0; y < screen.y; ++y)
        for (int x = 0; x < screen.x; ++x) {
            const glm::u8vec4 w = onWindow.at(x, y), s = shot.at(x, y);
            // Allows 2 steps a channel for rounding; one larger difference in any channel marks
            // the pixel.
            if (std::abs(w.r - s.r) > 2 || std::abs(w.g - s.g) > 2 || std::abs(w.b - s.b) > 2) ++differing;
            if (w.r > 20 && w.r < 235) ++shaded; // neither sky (r = 0) nor box (r = 255)
        }
    EXPECT_EQ(differing, 0) << "the window shows what a screenshot of the frame shows";
    EXPECT_GT(shaded, 40) << "the box's slanted edges are smoothed";
    expectColor(onWindow.at(2, 2), {0.f, 0.f, 1.f}, 2, "sky");
    const glm::ivec2 centre = project(frame, {0.f, 0.f, 10.f});
    expectColor(onWindow.at(centre.x, centre.y), {1.f, 1.f, 1.f}, 2, "box");
}

// Draws one scene three times: without a vignette, with a plain one, and with one that carries an
// invisible tint. The last two must agree, although they take different paths through the device.
TEST_F(GlDeviceTest, APlainVignetteDrawnByTheSceneMatchesTheBlendedPass) {
    const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.f);
    const MeshPtr quad = makeQuad({1.f, 1.f});
    FrameDrawList frame = cameraFrame();
    frame.meshes.push_back(unlitBox(box, {-1.f, -1.f, 8.f}, 3.f, {1.f, 1.f, 1.f}));
    MeshDraw glass;
    glass.mesh = quad.get();
    glass.model =
        glm::rotate(glm::scale(glm::translate(glm::mat4(1.f), glm::vec3(1.5f, 1.5f, 7.f)), glm::vec3(3.f)),
                    glm::pi<float>(), glm::vec3(0.f, 1.f, 0.f));
    glass.material.color = {1.f, 1.f, 0.f, 0.5f};
    glass.material.unlit = true;
    glass.material.transparent = true;
    frame.meshes.push_back(glass);
    // Additive light short of saturating, over the sky: where a sum clips, the pass darkens the
    // clipped sum and the scene each part first, which may differ by a shade or two.
    frame.billboards.push_back(
        {{-2.5f, 2.5f, 6.f}, 1.5f, 0.f, {0.f, 0.6f, 0.f, 1.f}, BillboardShape::softDot, true});
    const GlRenderDevice::Image plain = render(frame);

    frame.fullScreen = {true, glm::vec4(0.f), glm::vec4(0.f), 0.8f};
    const GlRenderDevice::Image folded = render(frame);
    // A tint too faint to see keeps the blended full-screen pass: the picture it makes.
    frame.fullScreen.colorTop.a = frame.fullScreen.colorBottom.a = 1e-6f;
    const GlRenderDevice::Image blended = render(frame);

    int differing = 0;
    for (int y = 0; y < screen.y; ++y)
        for (int x = 0; x < screen.x; ++x) {
            const glm::u8vec4 a = folded.at(x, y), b = blended.at(x, y);
            // Counts channels rather than pixels, so one bad pixel can add up to 3.
            for (int c = 0; c < 3; ++c)
                differing += std::abs(a[c] - b[c]) > 2;
        }
    EXPECT_EQ(differing, 0);
    expectColor(folded.at(screen.x / 2, screen.y / 2),
                glm::vec3(plain.at(screen.x / 2, screen.y / 2)) / 255.f, 2, "the middle keeps its colour");
    // The top corner is nearly pure blue in the plain picture, so blue has the most room to fall
    // there.
    EXPECT_LT(folded.at(1, screen.y - 2).b, plain.at(1, screen.y - 2).b - 60) << "a corner darkens";
}

TEST_F(GlDeviceTest, ASceneDrawnBelowFullScaleKeepsTheUiSharpOverIt) {
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made while this object lives, here until the test ends, are left out of the leak
    // check, as in the window test above.
    __lsan::ScopedDisabler driverAllocations;
#endif
    device.reset();
    window.reset();
    window = testing::openHiddenWindow(screen, false, true); // as the game's: no depth of its own
    ASSERT_TRUE(window);
    // Runs without multisampling and with the default amount. On the second turn the new device is
    // built before the assignment releases the old one, so both exist for a moment in the same
    // context.
    for (const int samples : {0, GlRenderDevice::defaultMultisamples}) {
        SCOPED_TRACE(samples);
        device = std::make_unique<GlRenderDevice>(
            font, [this] { return window->drawableSize(); }, samples);
        const MeshPtr box = makeBevelledBox({1.f, 1.f, 1.f}, 0.f);
        FrameDrawList frame = cameraFrame();
        frame.camera.background = frame.camera.backgroundTop = {0.f, 0.f, 1.f, 1.f};
        MeshDraw turned = unlitBox(box, {0.f, 0.f, 10.f}, 4.f, {1.f, 1.f, 1.f});
        turned.model = glm::rotate(turned.model, glm::radians(30.f), glm::vec3(0.f, 0.f, 1.f));
        frame.meshes.push_back(turned);
        UiItem bar;
        // At half scale one scene pixel covers two window pixels, so an edge at 61 or 21 would
        // fall in the middle of one. A bar drawn with the scene would blur or shift there and fail
        // the probes.
        bar.center = {91.f, 31.f}; // odd edges: 61 to 121 across, 21 to 41 up
        bar.size = {60.f, 20.f};
        bar.sprite.softness = 0.f;
        bar.color = {1.f, 1.f, 1.f, 1.f};
        frame.ui.push_back(bar);

        // A larger step first, of another picture: the smaller scene is drawn into a corner of
        // the same target, and none of the earlier one may show around it.
        FrameDrawList before = cameraFrame();
        before.camera.background = before.camera.backgroundTop = {1.f, 0.f, 0.f, 1.f};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Scale 0.85 fills 153 by 272 pixels with red, then 0.5 uses just 90 by 160. Sky and box
        // both have full blue, so any red found later must be left from the first picture.
        device->setSceneScale(0.85f);
        device->render(before);
        device->setSceneScale(0.5f);
        device->render(frame);
        GlRenderDevice::Image onWindow;
        onWindow.width = screen.x;
        onWindow.height = screen.y;
        onWindow.rgba.resize(static_cast<size_t>(screen.x) * screen.y * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, onWindow.rgba.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const GlRenderDevice::Image full = render(frame); // screenshots draw everything at full scale

        // The bar's edges fall on the window's own pixels: one pixel in is white, one out is sky.
        for (const glm::ivec2 inside :
             {glm::ivec2(61, 31), glm::ivec2(120, 31), glm::ivec2(91, 21), glm::ivec2(91, 40)})
            expectColor(onWindow.at(inside.x, inside.y), {1.f, 1.f, 1.f}, 2, "just inside the bar");
        for (const glm::ivec2 outside :
             {glm::ivec2(60, 31), glm::ivec2(121, 31), glm::ivec2(91, 20), glm::ivec2(91, 41)})
            expectColor(onWindow.at(outside.x, outside.y), {0.f, 0.f, 1.f}, 2, "just outside the bar");
        // The scene is all there, only coarser: sky and box where they belong, the box's edges
        // not where the full-scale picture has them.
        expectColor(onWindow.at(2, screen.y - 3), {0.f, 0.f, 1.f}, 2, "sky");
        const glm::ivec2 centre = project(frame, {0.f, 0.f, 10.f});
        expectColor(onWindow.at(centre.x, centre.y), {1.f, 1.f, 1.f}, 2, "box");
        int differing = 0, red = 0;
        // Starting at row 60 skips the bar, which ends at 41, and still takes in the whole box,
        // whose lowest corner is near row 65.
        for (int y = 60; y < screen.y; ++y)
            for (int x = 0; x < screen.x; ++x) {
                differing += std::abs(onWindow.at(x, y).r - full.at(x, y).r) > 40;
                red += onWindow.at(x, y).r > 100 && onWindow.at(x, y).b < 100;
            }
        EXPECT_GT(differing, 20) << "the scene was drawn at half the resolution";
        // The limit is 180 * 320 / 20 = 2880 pixels: enough for coarse edges, too few for a box
        // that is misplaced or missing.
        EXPECT_LT(differing, screen.x * screen.y / 20) << "only along the box's edges";
        EXPECT_EQ(red, 0) << "nothing of the earlier, larger scene";
    }
}

TEST_F(GlDeviceTest, ScreenshotsAreWrittenAtTheAskedScale) {
    FrameDrawList frame = cameraFrame();
    GlRenderDevice::Image image;
    // Half of 180 by 320 must give exactly 90 by 160.
    ASSERT_TRUE(device->renderToImage(frame, 0.5f, image));
    EXPECT_EQ(image.width, screen.x / 2);
    EXPECT_EQ(image.height, screen.y / 2);

    const auto path = std::filesystem::temp_directory_path() / "hopline_gl_screenshot_test.png";
    // Clears a leftover from an earlier run, so that the size check below measures the file
    // written now. It does nothing when there is none.
    std::filesystem::remove(path);
    // Has to be an ASSERT: file_size throws if the file is missing.
    ASSERT_TRUE(device->saveScreenshot(frame, path.string(), 2.f));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // Both failures must be reported by the return value: a folder that does not exist, and an
    // image of 180,000 by 320,000 pixels.
    EXPECT_FALSE(device->saveScreenshot(frame, "/nonexistent-dir/shot.png", 1.f));
    EXPECT_FALSE(device->saveScreenshot(frame, path.string(), 1000.f)) << "beyond any renderbuffer";
}

} // namespace
} // namespace platform
