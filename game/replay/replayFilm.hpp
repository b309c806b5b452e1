#pragma once
// A replay watched as a film: the run scene stepped with the replay's own steps and inputs, at
// the pace they were played,
// drawn and heard as the run was, in a session of its own (a saved state in memory, the advert
// outcomes the run had, no games service), so watching changes nothing of the player's. The
// viewer's own input only works the film's controls, shown in a bar under the run's score:
// pause (Space, P, or a tap on the left), double speed (Right arrow, or the middle), skip to
// the end (Return, or the right); Escape leaves. At its end the film holds on the run's last
// picture; a tap (or Space) plays it again.

#include "game/prelude.hpp"
#include "game/replay/replayAdverts.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/runWatch.hpp"
#include "platform/app/gameRunner.hpp"
#include "platform/core/core.hpp"
#include "platform/input/inputEvents.hpp"
#include "platform/services/gamesService.hpp"
#include "platform/store/memoryStore.hpp"
#include "platform/ui/text.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class ReplayFilm : public platform::GameSession, public platform::EngineModule {
  public:
    // The replay named by --replay FILE or carried by the page address (?replay=...), checked
    // as --verify checks it; empty with one line in `error` when it cannot be watched here.
    static std::optional<Replay> load(const platform::Options& options, std::string& error);

    ReplayFilm(platform::EngineHost& host, Replay replay);
    ~ReplayFilm() override;

    void runFrame(platform::EngineHost& host, float step) override;
    std::string summary() const override;

    void sceneBuilding(std::string_view name) override;

    // Set when the film was started from the game (the home menu's "watch your best run"):
    // Escape (the back key) then ends the film through this instead of quitting.
    std::function<void()> onLeave;

    bool paused() const { return paused_; }
    bool finished() const { return frame_ >= replay_.steps.size(); }
    std::size_t frame() const { return frame_; }
    // The first frame whose state differs from the recording's, or -1.
    std::int64_t divergedAt() const { return divergedAt_; }

  private:
    bool viewerInput(platform::InputEvent& event);
    void tickOnce(platform::EngineHost& host);
    void buildOverlay();
    void refreshOverlay();

    platform::Engine& engine_;
    Replay replay_;
    platform::MemoryStore store_;
    platform::Store* playerStore_ = nullptr;
    ReplayAdverts adverts_;
    platform::Adverts* playerAdverts_ = nullptr;
    platform::GamesService* playerGamesService_ = nullptr;
    RunWatch watch_;
    std::size_t frame_ = 0;
    std::size_t nextEvent_ = 0;
    bool paused_ = false;
    bool fast_ = false;
    bool skipping_ = false;
    bool restartRequested_ = false;
    bool injecting_ = false;
    bool watchBegun_ = false;
    double owed_ = 0;         // the viewer's time not yet shown
    double shownSeconds_ = 0; // the run's time shown so far
    std::int64_t divergedAt_ = -1;
    Ref<GameObject> overlay_;
    Ref<Text> status_;
    Ref<Text> pauseIcon_;
    Ref<Text> playIcon_;
    Ref<Text> speedIcon_;
};

} // namespace game
