#pragma once
// The tutorial run: the first run after installation (and any run started with the home menu's
// tutorial button) teaches the two steering moves. A lesson panel freezes the game just before the
// ball reaches a group that needs the move (right side only, then left side only); a press on a
// steering button (the move the card asks for) closes it as its own button does, and the press
// steers. A final panel follows once both are done, and the run goes on as a normal one. The ball and the box
// spawner pace the lessons; this object owns the window, the process-wide flag and the saved state.

#include "game/prelude.hpp"
#include "game/score/scoreCounter.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <cstdint>

namespace game {

class RunControl;
class WindowSounds;

// The alerts, as the tutorial tells them of its end (an interface, so the tutorial includes no
// alert display).
class TutorialAlerts : public SpeedAlerts {
  public:
    virtual void showTutorialCompleteAlert() = 0;
};

class TutorialManager : public Component {
  public:
    static constexpr float finalInfoDelay = 0.14f; // seconds of game time after the last lesson

    Ref<GameObject> tutorialMenu;
    Ref<TutorialAlerts> alerts_;
    Ref<Transform> mainTutorialPanel;
    Ref<GameObject> tutorialInnerPanel1;
    Ref<GameObject> tutorialInnerPanel2;
    Ref<GameObject> tutorialInnerPanelEnding;
    Ref<WindowSounds> windowSounds;
    Ref<RunControl> runManager;
    // Process-wide: true while the current run is a tutorial run.
    static inline bool tutorialModeActive = false;
    int32_t currentTutorial = 0;

    void awake() override;
    void start() override;

    void showTutorial(int tutorialID);
    void hideTutorialPanels();
    // A steering button was pressed: a lesson card up closes, the press having steered.
    void steeringPressed();
    void playerCompletedTutorial();

  private:
    Routine waitThenShowFinalInfo();
    void playOpeningSound();
    // Under a lesson the shade lets touches through to the steering buttons; it takes them again
    // for the final panel.
    void letTouchesThrough(bool through);

    HOPLINE_FIELDS(tutorialMenu, alerts_, mainTutorialPanel, tutorialInnerPanel1, tutorialInnerPanel2,
                   tutorialInnerPanelEnding, windowSounds, runManager, currentTutorial)
};

} // namespace game
