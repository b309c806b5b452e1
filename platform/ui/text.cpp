/*
 * Turns a label into one text item of the draw list, in pixels. A single scale shared by all
 * labels is cached by refreshSizeScale(), so every label of a frame uses the same value.
 */
#include "platform/ui/text.hpp"

#include "platform/ui/uiItemPlacement.hpp"

#include <algorithm>

namespace platform {

namespace {

struct SizeScaleState {
    Text::SizeScaleSource source = nullptr;
    float scale = 1.f;
};

SizeScaleState& sizeScaleState() {
    static SizeScaleState s;
    return s;
}

} // namespace

void Text::setSizeScaleSource(SizeScaleSource source) {
    sizeScaleState().source = source;
    refreshSizeScale();
}

void Text::refreshSizeScale() {
    SizeScaleState& s = sizeScaleState();
    // A negative answer from the source counts as 0.
    s.scale = s.source ? std::max(s.source(), 0.f) : 1.f;
}

float Text::sizeScale() {
    return sizeScaleState().scale;
}

float Text::drawnFontSize() const {
    return face == FontFace::text ? fontSize * sizeScale() : fontSize;
}

float Text::drawnMinFontSize() const {
    // At scale 1.5 a 40 unit label is drawn at 60 and may shrink to 40. A minimum set on the label
    // itself is kept unscaled.
    if (face != FontFace::text || sizeScale() <= 1.f || minFontSize > 0.f) return minFontSize;
    return fontSize; // a label that never shrank may shrink back to its own size, no further
}

void Text::appendTo(FrameDrawList& list, const UiNode& node) const {
    UiItem item;
    item.kind = UiItemKind::text;
    item.color = shownColor(color, tint(), node.alpha);
    // Placement also fills item.scale, which the font sizes below need to become pixels.
    if (text.empty() || item.color.a <= 0.f || !placeUiItem(item, node, node.rect)) return;
    item.text = text;
    item.fontSize = drawnFontSize() * item.scale;
    item.align = align;
    item.verticalAlign = verticalAlign;
    item.face = face;
    item.wrap = wrap;
    item.minFontSize = drawnMinFontSize() * item.scale;
    item.balanceLines = balanceLines;
    list.ui.push_back(item);
}

} // namespace platform
