#pragma once
// The start-up scene's curtain: once activated it fades the music, sweeps across the screen at a
// steady speed and, when it covers the screen, shows the loading icons and loads the home menu.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <vector>

namespace game {

class StartUpManager;
class MusicManager;

class StartUpCurtain : public Component {
  public:
    bool activateLoadingTransition = false;
    glm::vec2 finalPosition{0.f}; // canvas units: the curtain's anchored position when it covers the screen
    float transitionSpeed = 4000.f;
    Ref<StartUpManager> startUpManager;
    Ref<MusicManager> musicManager;
    RefList<GameObject> loadingIcons;
    Ref<Transform> rectTransform;

    void start() override;
    void update() override;
    void activateTransition();

    HOPLINE_FIELDS(activateLoadingTransition, finalPosition, transitionSpeed, startUpManager, musicManager,
                   loadingIcons, rectTransform)
};

} // namespace game
