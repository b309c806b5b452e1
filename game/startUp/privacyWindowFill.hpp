#pragma once
// The privacy window's background: it fills open, shows the notice panel, and once the notice is
// accepted fills closed again and hides the whole window.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace game {

class StartUpManager;

class PrivacyWindowFill : public Component {
  public:
    Ref<Image> graphic1;
    float graphicInitialFill = 0.f;
    float graphicFinalFill = 1.f;
    float speed = 3.f; // fill per second
    bool isReading = false;
    Ref<GameObject> innerPrivacyPanel;
    Ref<StartUpManager> startUpManager;
    bool fillingGraphic1 = false;
    bool movingIn = false;

    void update() override;
    // The accept button.
    void acceptedShortPrivacyPolicy();

    HOPLINE_FIELDS(graphic1, graphicInitialFill, graphicFinalFill, speed, isReading, innerPrivacyPanel,
                   startUpManager, fillingGraphic1, movingIn)
};

} // namespace game
