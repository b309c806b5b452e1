// A minimum touch size: small controls take presses that land just beside them, never through
// what is drawn above them, and the nearest of two neighbours wins.

#include "platform/ui/button.hpp"
#include "platform/ui/uiLayout.hpp"
#include "tests/support/uiSceneFixture.hpp"

using namespace uiTest;

namespace {

class TouchSizeScene : public UiScene {
  public:
    void SetUp() override {
        UiScene::SetUp();
        canvas = &makeCanvas();
        left = &button("left", {-100, 0});
        right = &button("right", {100, 0});
    }
    void TearDown() override { UiLayout::setMinimumTouchSize(0.f); }

    // A 100 x 60 button at `position`; counts its clicks.
    Button& button(const char* name, glm::vec2 position) {
        Button& b = makeImage(*canvas, name, position, {100, 60}).gameObject().addComponent<Button>();
        b.onClick.add(this, [this, name] { clicked.push_back(name); });
        return b;
    }

    GameObject* canvas = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    std::vector<std::string> clicked;
};

} // namespace

TEST_F(TouchSizeScene, WithoutAMinimumOnlyPressesOnAControlCount) {
    tap(centre + glm::vec2(-100, 40)); // 10 units below the left button
    EXPECT_TRUE(clicked.empty());
}

TEST_F(TouchSizeScene, ASmallControlTakesPressesWithinTheMinimumRoundIt) {
    // Of 100 x 60: at 120 each grows 30 up and down and 10 to each side; at 240, 90 and 70, so
    // the two (50 apart) then reach over each other.
    const struct {
        float minimum;
        glm::vec2 at;
        std::vector<std::string> clicks;
    } cases[] = {
        {120.f, {-100, 55}, {"left"}},                           // above it, inside the minimum
        {120.f, {-100, -59}, {"left"}}, {120.f, {-100, 65}, {}}, // beyond the minimum
        {120.f, {-158, 0}, {"left"}},   {120.f, {-162, 0}, {}},
        {120.f, {-35, 0}, {}},       // between the two, out of both's reach
        {240.f, {5, 10}, {"right"}}, // in both's reach: the nearer one
        {240.f, {-8, 10}, {"left"}},
    };
    for (const auto& c : cases) {
        UiLayout::setMinimumTouchSize(c.minimum);
        clicked.clear();
        tap(centre + c.at);
        EXPECT_EQ(clicked, c.clicks) << c.minimum << " at " << c.at.x << ", " << c.at.y;
    }
}

TEST_F(TouchSizeScene, WhatIsDrawnAboveAControlKeepsItsPressesFromIt) {
    UiLayout::setMinimumTouchSize(120.f);
    makeImage(*canvas, "sheet", {-100, 60}, {400, 60}); // covers the strip just below the buttons
    tap(centre + glm::vec2(-100, 40));
    EXPECT_TRUE(clicked.empty());
    tap(centre + glm::vec2(-100, -40)); // above them nothing covers the strip
    EXPECT_EQ(clicked, std::vector<std::string>{"left"});
}
