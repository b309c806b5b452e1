#pragma once
// One item of the world type shop: follows the saved state every frame, pulses its marker while
// its world is the chosen one, chooses an owned world on a tap and opens the purchase dialog for
// a locked one.

#include "game/prelude.hpp"
#include "game/shops/shopItemStatusTexts.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class WorldTypeShop;

class WorldTypeItem : public Component {
  public:
    int worldTypeId = 0;
    int cost = 0;
    Ref<GameObject> statusTextView;
    Ref<GameObject> costObject;
    Ref<Text> statusText;
    ShopItemStatusTexts statusTexts; // what statusText reads: in use, select
    Ref<Image> marker;
    std::vector<Color> highlightColors; // [0] bright end of the pulse, [1] resting colour
    float highlightTransitionSpeed = 4.f;
    Ref<WorldTypeShop> worldTypeShop;

    void start() override;
    void update() override;

    void onSelectButtonClick();
    void refreshUnlockedStatus();
    void showWorldPurchasedAnimation();

    bool unlockedStatus() const { return unlockedStatus_; }
    bool inFocus() const { return inFocus_; }

  private:
    bool unlockedStatus_ = false;
    bool inFocus_ = false;
    bool justPurchased = false;
    Ref<Transform> markerTransform;
    glm::vec3 markerScaleDownTarget{0.f};
    int colorTransitNum = 0;
};

} // namespace game
