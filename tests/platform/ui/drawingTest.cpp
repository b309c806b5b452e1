/*
 * Builds small UI trees and checks the draw list they produce: its order, colours, fill values and
 * what is left out. Both tests draw once, compare the items, then change a single value and draw
 * again to see items disappear. Inputs are set on the components and results are read from the
 * list.
 */
#include "platform/ui/canvasGroup.hpp"
#include "tests/support/uiSceneFixture.hpp"

using namespace uiTest;

TEST_F(UiScene, GroupAlphaMultipliesDownTheTreeIntoTheDrawnColours) {
    GameObject& canvas = makeCanvas();
    Image& popup = makeImage(canvas, "popup", {0, 0}, {600, 600});
    popup.color = {1, 1, 1, 1};
    popup.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = makeElement(popup.gameObject(), "inner", {0, 0}, {400, 200});
    // Nested in the pop-up's group, so items below here get 0.5 * 0.5 = 0.25, while the pop-up's
    // own image gets 0.5.
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    Image& badge = makeImage(inner, "badge", {0, 0}, {100, 100});
    badge.color = {0.2f, 0.4f, 0.6f, 0.8f};
    Text& label = makeElement(inner, "label", {0, 0}, {400, 200}).addComponent<Text>();
    label.text = "BEST 120";
    label.fontSize = 60.f;
    label.color = {1, 1, 0, 1};

    const FrameDrawList list = drawn();
    // Three items for pop-up, badge and label: inner only groups and adds none. A parent comes
    // before its children, and siblings keep their creation order.
    ASSERT_EQ(list.ui.size(), 3u);
    EXPECT_EQ(list.ui[0].color, glm::vec4(1, 1, 1, 0.5f));
    // Only alpha is scaled, here to 0.8 * 0.25 = 0.2. Red, green and blue pass through without
    // being multiplied by it.
    EXPECT_EQ(list.ui[1].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f * 0.25f));
    EXPECT_EQ(list.ui[2].kind, UiItemKind::text);
    EXPECT_EQ(list.ui[2].color, glm::vec4(1, 1, 0, 0.25f));
    EXPECT_EQ(list.ui[2].text, "BEST 120");

    popup.gameObject().getComponent<CanvasGroup>()->alpha = 0.f;
    EXPECT_TRUE(drawn().ui.empty()) << "a fully faded pop-up sends nothing to the device";
}

TEST_F(UiScene, CanvasesDrawBySortOrderAndFillSettingsReachTheDevice) {
    // Created first but sorted last, so a list in creation order would fail the checks below.
    GameObject& top = makeCanvas(5);
    GameObject& bottom = makeCanvas(-5);
    Image& curtain = makeImage(top, "curtain", {0, 0}, {100, 100});
    Image& meter = makeImage(bottom, "meter", {0, 0}, {100, 100});
    meter.fillMethod = FillMethod::radial360;
    meter.fillAmount = 1.5f;
    meter.fillOrigin = 2;
    meter.fillClockwise = false;
    curtain.color = {0, 0, 0, 1};

    const FrameDrawList list = drawn();
    ASSERT_EQ(list.ui.size(), 2u);
    EXPECT_EQ(list.ui[0].fill, FillMethod::radial360) << "the lower canvas first";
    EXPECT_EQ(list.ui[0].fillAmount, 1.f) << "clamped to a whole image";
    EXPECT_EQ(list.ui[0].fillOrigin, 2);
    EXPECT_FALSE(list.ui[0].fillClockwise);
    EXPECT_EQ(list.ui[1].color, glm::vec4(0, 0, 0, 1));

    // Only the curtain is left. The meter's item is dropped altogether, not sent with a fill of
    // zero.
    meter.fillAmount = 0.f;
    EXPECT_EQ(drawn().ui.size(), 1u) << "an empty fill draws nothing";
}
