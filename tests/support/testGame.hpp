#pragma once
// The scene-test harness: a whole engine wired as the player's (EngineHost), with a memory
// store, scripted services, a seed and a fixed frame time. Tests load a scene by name (or build
// one), step frames or seconds, find objects by path, tap UI elements, swipe, and read the log.
//
//   TestGame game;
//   game.loadScene("GameScene");
//   game.stepSeconds(2.f);
//   ASSERT_TRUE(game.tap("Canvas/PauseButton"));

#include "platform/app/engineHost.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/core.hpp"
#include "platform/core/log.hpp"
#include "platform/input/inputEvents.hpp"
#include "platform/services/scriptedAdverts.hpp"
#include "platform/services/scriptedGamesService.hpp"
#include "platform/services/scriptedRemoteSettings.hpp"
#include "platform/store/memoryStore.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace testSupport {

struct TestGameConfig {
    uint64_t seed = 1;
    float frameTime = 1.f / 60.f;
    bool registerGameScenes = true;    // the game's own scenes, by name
    glm::ivec2 screenSize{1080, 1920}; // pixels (portrait phone)
};

class TestGame {
  public:
    explicit TestGame(const TestGameConfig& config = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    platform::EngineHost& host() { return host_; }
    platform::Engine& engine() { return host_.engine(); }
    platform::MemoryStore& store() { return store_; }
    platform::ScriptedAdverts& adverts() { return adverts_; }
    platform::ScriptedGamesService& gamesService() { return gamesService_; }
    platform::ScriptedRemoteSettings& remoteSettings() { return remoteSettings_; }
    // Changes one setting for the rest of the test (as a settings-file line would).
    void setSetting(std::string_view key, std::string_view value);

    // Loads at once (built and awakened; starts run in the next frame).
    void loadScene(std::string_view name);
    void loadScene(const platform::SceneBuilder& builder, std::string name = "TestScene");

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` of real (frame) time has passed.
    void stepSeconds(float seconds);
    // Steps until `condition` holds (true) or `maxSeconds` of frames have passed (false).
    bool stepUntil(const std::function<bool()>& condition, float maxSeconds);
    float frameTime() const { return frameTime_; }

    // An object by path from a root ("Canvas/Pause Menu/Resume"), inactive ones included; a
    // single name also finds the first object of that name anywhere. Null when there is none.
    platform::GameObject* find(std::string_view path) const;

    // The screen position (pixels, origin bottom-left) of a UI element's centre as laid out this
    // frame; empty when the element is not laid out (inactive or not under a canvas).
    std::optional<glm::vec2> screenCenterOf(std::string_view path) const;
    // A press on the element's centre in one frame and the release in the next. False (and
    // nothing pressed) when the element is not on screen.
    bool tap(std::string_view path);
    void tapAt(glm::vec2 screenPoint, int finger = 0);
    void pressAt(glm::vec2 screenPoint, int finger = 0);
    void moveTo(glm::vec2 screenPoint, int finger = 0);
    void releaseAt(glm::vec2 screenPoint, int finger = 0);
    // A drag from `from` to `to` over `frames` frames, released at the end (one frame each step).
    void swipe(glm::vec2 from, glm::vec2 to, int frames = 6, int finger = 0);
    void pushKey(platform::Key key);
    void setApplicationFocus(bool focused);

    glm::vec2 screenSize() const { return glm::vec2(screenSize_); }

    // The log since the test began.
    const std::vector<platform::LogEntry>& log() const { return platform::Log::entries(); }
    bool logged(platform::LogLevel level, std::string_view fragment) const {
        return platform::Log::contains(level, fragment);
    }

  private:
    platform::EngineHost host_;
    platform::MemoryStore store_;
    platform::ScriptedAdverts adverts_;
    platform::ScriptedGamesService gamesService_;
    platform::ScriptedRemoteSettings remoteSettings_;
    platform::Settings settings_;
    float frameTime_;
    glm::ivec2 screenSize_;
};

} // namespace testSupport
