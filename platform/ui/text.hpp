#pragma once
// A label. The font size is in canvas units, so text keeps its proportions on every screen.

#include "platform/render/drawList.hpp"
#include "platform/ui/graphic.hpp"

#include <string>

namespace platform {

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 40.f;
    TextAlign align = TextAlign::center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::middle;
    FontFace face = FontFace::text;
    bool wrap = true;

    void appendTo(FrameDrawList& list, const UiNode& node) const override;
};

} // namespace platform
