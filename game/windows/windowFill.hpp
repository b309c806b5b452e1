#pragma once
// A home window's two-stage fill animation, on the window's background graphic. Opening: the
// first layer fills, then the content panel appears and the other layers fill. Closing runs in
// reverse (content hidden at once, other layers empty, then the first layer) and ends by hiding
// the window: this is the only code that hides a home window, so it always closes animated.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"

#include <vector>

namespace game {

class WindowFill : public Component {
  public:
    Ref<Image> Graphic1;
    Ref<Image> Graphic2;
    Ref<Image> Graphic3; // optional
    std::vector<Ref<Image>> extraGraphicsSprites;
    float GsInitialFill = 0.f;
    float GsFinalFill = 1.f;
    float speed = 1.f;

    void awake() override;
    void update() override;

    void CloseWindowGraphic();

    bool isReading() const { return isReading_; }
    bool movingIn() const { return moving_in_; }

  private:
    // Moves Graphic2, Graphic3 and the extra layers one step toward `fill`; true when Graphic2
    // has arrived.
    bool stepSecondLayers(float fill);
    void setAllFills(float fill);

    bool isReading_ = false;
    Ref<GameObject> parentInnerPanel;
    bool fillingGraphic1_ = false;
    bool fillingGraphic2_ = false;
    bool moving_in_ = false;
};

} // namespace game
