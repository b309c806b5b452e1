#pragma once
// A label. The font size is in canvas units, so text keeps its proportions on every screen.
// Unlike images, labels do not take touches unless `raycastTarget` is set, so a caption or a
// score never hides the control underneath it.

#include "platform/core/fields.hpp"
#include "platform/render/drawList.hpp"
#include "platform/ui/graphic.hpp"

#include <string>

namespace platform {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40.f;
    TextAlign align = TextAlign::center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::middle;
    FontFace face = FontFace::text;
    bool wrap = true;
    // Above 0: a text too big for its rect (or that would break inside a word) shrinks to fit,
    // down to this size; then it wraps between words. In canvas units, as fontSize.
    float minFontSize = 0.f;
    // A wrapped text spreads its words evenly over its lines instead of filling each in turn.
    bool balanceLines = false;

    void appendTo(FrameDrawList& list, const UiNode& node) const override;

    // The player's text size: labels in the text face are drawn this many times their size
    // (icons keep theirs). A label that would then run out of its rect shrinks back, never below
    // the size it has at 1, so what fits at 1 fits at any scale. Read from the source once per
    // layout (1 without one).
    using SizeScaleSource = float (*)();
    static void setSizeScaleSource(SizeScaleSource source);
    static void refreshSizeScale();
    static float sizeScale();
    // The sizes the label is drawn with at the current scale, in canvas units.
    float drawnFontSize() const;
    float drawnMinFontSize() const;

    HOPLINE_FIELDS_AFTER(Graphic, text, fontSize, align, verticalAlign, face, wrap, minFontSize, balanceLines)
};

} // namespace platform
