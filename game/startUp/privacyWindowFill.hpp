#pragma once
// The privacy window's background: it fills open, shows the notice panel, and once the notice is
// accepted fills closed again and hides the whole window.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"

namespace game {

class StartUpManager;

class PrivacyWindowFill : public Component {
  public:
    Ref<Image> Graphic1;
    float GraphicInitialFill = 0.f;
    float GraphicFinalFill = 1.f;
    float speed = 3.f; // fill per second
    bool isReading = false;
    Ref<GameObject> innerPrivacyPanel;
    Ref<StartUpManager> gameMgr_initSide;
    bool fillingGraphic1 = false;
    bool moving_in = false;

    void update() override;
    // The accept button.
    void AcceptedShortPrivacyPolicy();
};

} // namespace game
