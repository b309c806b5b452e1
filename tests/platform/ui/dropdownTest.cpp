/*
 * Opens, picks from and closes a dropdown with simulated taps, and checks its value, its caption
 * and the changes it reports. The fixture places the control 300 units above the centre and
 * records reported values in a vector, so a test can tell a silent change from an announced one.
 * Tap points are worked out from the control's position and the item height, so changing either
 * moves the list away from them.
 */
#include "platform/ui/dropdown.hpp"

#include "tests/support/uiSceneFixture.hpp"

#include <vector>

using namespace uiTest;

namespace {

class DropdownScene : public UiScene {
  public:
    void SetUp() override {
        UiScene::SetUp();
        canvasObject = &makeCanvas();
        GameObject& object = makeElement(*canvasObject, "language", {0, 300}, {600, 120});
        object.addComponent<Image>();
        caption = &makeElement(object, "caption", {0, 0}, {600, 120}).addComponent<Text>();
        dropdown = &object.addComponent<Dropdown>();
        dropdown->options = {"English", "Deutsch", "Русский"};
        dropdown->itemHeight = 100.f;
        dropdown->captionText = Ref<Text>(caption);
        dropdown->onValueChanged.add(this, [this](int v) { changes.push_back(v); });
        // Run once so that tests start from a settled scene, with the caption already showing
        // option 0.
        frame();
    }

    // Option i of the open list sits below the control, one item height each.
    glm::vec2 optionPoint(int i) const { return centre + glm::vec2(0, 300 - 60 - 100 * i - 50); }
    glm::vec2 controlPoint() const { return centre + glm::vec2(0, 300); }

    GameObject* canvasObject = nullptr;
    Text* caption = nullptr;
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
};

} // namespace

TEST_F(DropdownScene, TapOpensTheListAndTappingAnOptionPicksItAndCloses) {
    EXPECT_EQ(caption->text, "English");
    tap(controlPoint());
    ASSERT_TRUE(dropdown->isExpanded());
    const FrameDrawList open = drawn();
    // The caption still reads "English" at this point, so a match can only come from the open
    // list.
    bool listsOption = false;
    for (const UiItem& item : open.ui)
        listsOption = listsOption || item.text == "Русский";
    EXPECT_TRUE(listsOption) << "the open list is drawn";

    // optionPoint(2) is 300 - 60 - 200 - 50 = -10 from the centre: down from the control's middle
    // past its half height, two items and half an item.
    tap(optionPoint(2));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Русский");
    EXPECT_EQ(changes, std::vector<int>{2});

    tap(controlPoint());
    tap(optionPoint(2)); // the same option again: no change to report
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownScene, PressOutsideTheOpenListClosesItAndGoesNoFurther) {
    // Covers -800 to -400, clear of the open list, which runs from 240 down to -60. The tap is
    // therefore outside the list but on something that would take it.
    Image& behind = makeImage(*canvasObject, "behind", {0, -600}, {400, 400});
    auto& recorder = behind.gameObject().addComponent<PointerRecorder>();
    tap(controlPoint());
    tap(centre + glm::vec2(0, -600));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(recorder.downs, 0) << "the closing press is taken by the list";
    EXPECT_TRUE(changes.empty());
    // The same point again, now with the list closed: the press gets through, so it was the open
    // list that held back the first one.
    tap(centre + glm::vec2(0, -600));
    EXPECT_EQ(recorder.downs, 1);
}

TEST_F(DropdownScene, SetValueWithoutNotifyShowsTheValueSilently) {
    // The caption follows the value even though the listener is not called.
    dropdown->setValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Deutsch");
    EXPECT_TRUE(changes.empty());
    dropdown->setValue(7); // clamped to the last option
    EXPECT_EQ(dropdown->value(), 2);
    // The listener gets the clamped 2, not the 7 that was asked for. The silent change to 1 before
    // it left no entry.
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownScene, HidingTheControlClosesItsList) {
    tap(controlPoint());
    dropdown->gameObject().setActive(false);
    EXPECT_FALSE(dropdown->isExpanded());
}

TEST_F(DropdownScene, ListOpensAboveAControlNearTheBottomEdge) {
    // The control's lower edge is at -860 - 60 = -920, and the screen ends at -960. Three options
    // of 100 units cannot fit in the remaining 40, so the list has to go up.
    dropdown->transform().anchoredPosition = {0, -860}; // bottom edge 40 units above the screen's
    frame();
    tap(centre + glm::vec2(0, -860));
    ASSERT_TRUE(dropdown->isExpanded());
    // Option 0 sits right above the control, option 1 above that.
    tap(centre + glm::vec2(0, -860 + 60 + 100 + 50));
    // The tap was at -650. The control's top is at -800, so option 0 spans -800 to -700 and option
    // 1 spans -700 to -600, with its middle at -650.
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
}
