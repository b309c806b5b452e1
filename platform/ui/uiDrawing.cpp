/*
 * Rebuilds the layout, then walks its nodes in order, so whatever is appended later is drawn on
 * top. Each canvas gets its graphics first, then the open drop-down list if it belongs there, then
 * the focus ring. Node pointers and indices are taken after the rebuild because it replaces the
 * nodes.
 */
#include "platform/ui/uiDrawing.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/uiFocus.hpp"
#include "platform/ui/uiItemPlacement.hpp"
#include "platform/ui/uiLayout.hpp"

namespace platform {

namespace {

void appendOpenList(FrameDrawList& list, const Dropdown& dropdown, const UiNode& node) {
    const int count = static_cast<int>(dropdown.options.size());
    if (count == 0) return;
    const Rect first = dropdown.optionRect(0);
    const Rect last = dropdown.optionRect(count - 1);
    // Taking the minimum and maximum of the first and last option covers the list whether it runs
    // up or down from its control.
    const glm::vec2 low = glm::min(first.min, last.min);
    const glm::vec2 high = glm::max(first.max(), last.max());
    const glm::vec4 noTint{1.f};

    UiItem background;
    background.sprite = dropdown.listSprite;
    background.color = shownColor(dropdown.listColor, noTint, node.alpha);
    if (placeUiItem(background, node, Rect{low, high - low})) list.ui.push_back(background);

    for (int i = 0; i < count; ++i) {
        const Rect rect = dropdown.optionRect(i);
        // The highlight goes in after the background and before the label, so the text stays
        // readable on it. A value outside the options highlights nothing.
        if (i == dropdown.value()) {
            UiItem chosen;
            chosen.color = shownColor(dropdown.chosenItemColor, noTint, node.alpha);
            if (placeUiItem(chosen, node, rect)) list.ui.push_back(chosen);
        }
        UiItem label;
        label.kind = UiItemKind::text;
        label.color = shownColor(dropdown.itemTextColor, noTint, node.alpha);
        if (!placeUiItem(label, node, rect)) continue;
        label.text = dropdown.options[static_cast<size_t>(i)];
        label.fontSize = dropdown.itemFontSize * label.scale;
        list.ui.push_back(label);
    }
}

} // namespace

void appendUi(FrameDrawList& list) {
    // The list's size wins over the window's, so an enlarged screenshot lays out at its own size.
    const bool sized = list.screenSize.x > 0 && list.screenSize.y > 0;
    UiLayout::rebuild(sized ? glm::vec2(list.screenSize) : glm::vec2(Input::screenSize()));

    const auto& nodes = UiLayout::nodes();
    const Dropdown* open = Dropdown::expandedOne();
    const UiNode* openNode = open ? open->layoutNode() : nullptr;
    // Stays -1 when no list is open or its control was not laid out; no canvas range contains -1,
    // so the test below fails.
    const int openIndex = openNode ? UiLayout::indexOf(*openNode) : -1;
    int canvasIndex = 0;
    for (const UiLayout::CanvasEntry& canvas : UiLayout::canvases()) {
        for (int i = canvas.firstNode; i < canvas.endNode; ++i) {
            const UiNode& node = nodes[static_cast<size_t>(i)];
            // Disabled components are still in this chain but got no node in this layout, so the
            // layoutNode() comparison leaves them out.
            for (const UiBehaviour* b = node.behaviours; b; b = b->nextOnSameObject())
                if (b->isGraphic() && b->layoutNode() == &node)
                    static_cast<const Graphic*>(b)->appendTo(list, node);
        }
        if (openIndex >= canvas.firstNode && openIndex < canvas.endNode)
            appendOpenList(list, *open, *openNode);
        // Counts in step with the canvases, matching the canvas index stored in each node.
        UiFocus::appendRing(list, canvasIndex++);
    }
}

} // namespace platform
