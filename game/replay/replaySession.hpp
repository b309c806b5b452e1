#pragma once
// The game's session in every front end: it records every run (ReplayRecorder), keeps the best
// run's replay in the data directory, writes each finished replay to --record-dir when given,
// and, with --autoplay, lets the autoplayer play.

#include "game/replay/replayDisk.hpp"
#include "game/replay/replayFilm.hpp"
#include "game/replay/replayRecorder.hpp"
#include "platform/app/gameRunner.hpp"
#include "platform/services/gamesService.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace game {

class ReplaySession : public platform::GameSession {
  public:
    ReplaySession(platform::EngineHost& host, const platform::Options& options);
    ~ReplaySession() override;

    void beforeFrame(platform::EngineHost& host) override;
    void runFrame(platform::EngineHost& host, float step) override;
    std::string summary() const override;
    ReplayRecorder& recorder() { return *recorder_; }
    // The replay of the run finished last in this process (empty before the first).
    static const std::vector<std::uint8_t>& lastReplay();

    // The session of this process, or null (a film started with --replay has none).
    static ReplaySession* live();
    // The best finished run kept in the saved state, when this build can play it.
    static std::optional<Replay> bestRun();
    // Plays the best run as a film; Escape (the back key) goes back to the home menu.
    void watchBestRun();
    // Passes the best run on as a link (Application::share) and, on the desktop, as a file in
    // the data directory's shared/ folder. Returns the link (empty when there is no best run).
    std::string shareBestRun();
    // Plays a replay file as a film (a run fetched from the leaderboard); false when this build
    // cannot play it.
    bool watchReplay(std::span<const std::uint8_t> bytes);

  private:
    void keep(const RecordedRun& run);
    void endFilm();
    void startFilm(Replay replay);
    // The next run plays the games service's ticket, when it has one (a leaderboard server).
    void armTicket();

    std::unique_ptr<platform::GameSession> autoplay_;
    std::unique_ptr<ReplayRecorder> recorder_;
    platform::EngineHost& host_;
    std::unique_ptr<ReplayFilm> film_;
    bool filmEnding_ = false;
    std::filesystem::path recordDir_;
    std::filesystem::path bestFile_;
    int written_ = 0;
    std::optional<platform::GamesService::RunTicket> armed_;
};

} // namespace game
