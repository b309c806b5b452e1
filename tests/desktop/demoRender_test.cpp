// Renders the sample frame off-screen and writes it as a PNG to look at (the smoke suite keeps
// it as an artefact). HOPLINE_DEMO_PNG names the output file.

#include "platform/render/gl/glRenderDevice.hpp"
#include "tests/desktop/desktopTestSupport.hpp"
#include "tests/desktop/sampleFrame.hpp"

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
