#pragma once
// The home scene's curtain: it covers the screen when the home menu appears and slides away to
// rest off the screen; to start a run or to erase the player's data it slides back over the
// screen and then loads the run scene, or hands over to the home controller's erase.

#include "game/home/homeTransition.hpp"
#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace game {

class HomeManager;
class MusicManager;

class HomeCurtain : public HomeTransition {
  public:
    enum Mode : int32_t { reveal = 0, toGame = 1, toEraseData = 2 };

    bool activateLoadingTransition = false;
    int32_t isToGamePlay = reveal;
    glm::vec3 initialPosition{0.f};
    // Canvas units (the curtain's anchored position): the off-screen rest position.
    glm::vec3 finalPosition{0.f};
    float transitionSpeed = 3000.f;
    Ref<HomeManager> homeManager;
    Ref<MusicManager> musicManager;
    std::array<Ref<GameObject>, 2> loadingIcons{};
    Ref<Transform> rectTransform;
    Ref<GameObject> parentCanvas;

    void start() override;
    void update() override;

    void activateTransition(std::string_view gameState) override;

  private:
    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    void arrive();
    void letTouchesThrough();
    void fadeOutMusic();
    void playOpeningSound();
    void eraseEveryData();

    HOPLINE_FIELDS(activateLoadingTransition, isToGamePlay, initialPosition, finalPosition, transitionSpeed,
                   homeManager, musicManager, loadingIcons, rectTransform, parentCanvas)
};

} // namespace game
