// Renders the sample frame off-screen and writes it as a PNG to look at (the smoke suite keeps
// it as an artefact). HOPLINE_DEMO_PNG names the output file.

#include "platform/render/gl/glRenderDevice.hpp"
#include "tests/support/desktopTestSupport.hpp"
#include "tests/support/sampleFrame.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DemoRender, WritesTheSampleFrameAsPng) {
    auto window = testing::openHiddenWindow();
    HOPLINE_REQUIRE_WINDOW(window);
    auto font = std::make_shared<Font>();
    ASSERT_TRUE(font->load(FontPaths::defaults()));
    GlRenderDevice device(font, [&] { return window->drawableSize(); });
    ASSERT_TRUE(device.ready());
    device.setGlyphsApart(false); // as on a graphics card, where the UI's shapes and text share runs

    sample::SampleMeshes meshes;
    sample::SampleTexts texts;
    FrameDrawList frame;
    sample::buildSampleFrame(frame, meshes, texts);

    const char* out = std::getenv("HOPLINE_DEMO_PNG");
    const std::string path = out && *out ? out : "desktop_demo.png";
    const char* scaleText = std::getenv("HOPLINE_DEMO_SCALE");
    const float scale = scaleText && *scaleText ? std::strtof(scaleText, nullptr) : 1.f;
    ASSERT_TRUE(device.saveScreenshot(frame, path, scale));
    // The whole run-like frame stays within a handful of draws.
    EXPECT_LE(device.stats().drawCalls, 20);
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// Where a driver has no GL ES, the same shaders run on a desktop GL 3.3 core context.
TEST(DemoRender, TheDesktopGlFallbackDrawsTheSameFrame) {
    auto window = testing::openHiddenWindow({540, 960}, true);
    HOPLINE_REQUIRE_WINDOW(window);
    ASSERT_TRUE(window->desktopGl());
    auto font = std::make_shared<Font>();
    font->load(FontPaths::defaults());
    GlRenderDevice device(font, [&] { return window->drawableSize(); });
    ASSERT_TRUE(device.ready()) << "shaders must compile as GLSL 3.30";
    sample::SampleMeshes meshes;
    sample::SampleTexts texts;
    FrameDrawList frame;
    sample::buildSampleFrame(frame, meshes, texts, {270, 480});
    GlRenderDevice::Image image;
    ASSERT_TRUE(device.renderToImage(frame, 1.f, image));
    // The sky's top and bottom differ, and the card beside its countdown is near white.
    EXPECT_NE(image.at(135, 2), image.at(135, 477));
    EXPECT_GT(image.at(60, 302).g, 200);
}

} // namespace
} // namespace platform
