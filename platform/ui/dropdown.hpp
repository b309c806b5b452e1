#pragma once
// A choice list. Tapping it opens its option list below it (above it when there is no room
// below); tapping an option picks it and closes the list; a press anywhere else closes the list
// and goes no further. The list is drawn and hit-tested by the drop-down itself, above its
// canvas's other elements, so scenes need no template objects for it. One list is open at a time.

#include "platform/core/event.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uiBehaviour.hpp"

#include <string>
#include <vector>

namespace platform {

class Dropdown : public UiBehaviour {
  public:
    Dropdown() : UiBehaviour(rolePointerHandler) {}
    ~Dropdown() override;

    std::vector<std::string> options;
    Event<int> onValueChanged;
    Ref<Text> captionText; // shows the chosen option's text
    bool interactable = true;

    // The open list's look, in canvas units.
    float itemHeight = 120.f;
    float itemFontSize = 48.f;
    glm::vec4 listColor{0.1f, 0.1f, 0.14f, 0.96f};
    glm::vec4 chosenItemColor{0.25f, 0.45f, 0.85f, 1.f};
    glm::vec4 itemTextColor{1.f};
    Sprite listSprite;

    int value() const { return value_; }
    // Picks option `index` (clamped to the options) and raises onValueChanged if it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // Puts the chosen option's text into the caption (after `options` changed).
    void refreshShownValue();

    bool isExpanded() const { return expandedOne() == this; }
    void show();
    void hide();
    static Dropdown* expandedOne();

    // The open list's option under a screen point, or -1.
    int optionAt(glm::vec2 screenPoint) const;
    // Option `index` of the open list in the drop-down's own space.
    Rect optionRect(int index) const;

    void start() override;
    void onPointerUp(const PointerEvent& event) override;
    void onDisable() override;

  private:
    bool isInteractable() const;
    bool listGoesAbove() const;
    int clampIndex(int index) const;
    int value_ = 0;

    HOPLINE_FIELDS(options, onValueChanged, captionText, interactable, itemHeight, itemFontSize, listColor,
                   chosenItemColor, itemTextColor, listSprite, value_)
};

} // namespace platform
