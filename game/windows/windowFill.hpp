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
    Ref<Image> graphic1;
    Ref<Image> graphic2;
    Ref<Image> graphic3; // optional
    std::vector<Ref<Image>> extraGraphicsSprites;
    float gamesServiceInitialFill = 0.f;
    float gamesServiceFinalFill = 1.f;
    float speed = 1.f;

    void awake() override;
    void update() override;

    void closeWindowGraphic();

    bool isReading() const { return isReading_; }
    bool movingIn() const { return movingIn_; }

  private:
    // Moves graphic2, graphic3 and the extra layers one step toward `fill`; true when graphic2
    // has arrived.
    bool stepSecondLayers(float fill);
    void setAllFills(float fill);

    bool isReading_ = false;
    Ref<GameObject> parentInnerPanel;
    bool fillingGraphic1_ = false;
    bool fillingGraphic2_ = false;
    bool movingIn_ = false;
};

} // namespace game
