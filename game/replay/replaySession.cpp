#include "game/replay/replaySession.hpp"

#include "game/autoplay/autoplaySession.hpp"
#include "game/replay/replayDisk.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/replayLink.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services.hpp"

namespace game {

namespace {
constexpr const char* bestReplayName = "best-run.hlr";
ReplaySession* liveSession = nullptr;

std::vector<std::uint8_t>& lastBytes() {
    static std::vector<std::uint8_t> bytes;
    return bytes;
}
} // namespace

const std::vector<std::uint8_t>& ReplaySession::lastReplay() {
    return lastBytes();
}

ReplaySession::ReplaySession(platform::EngineHost& host, const platform::Options& options)
    : recorder_(std::make_unique<ReplayRecorder>(host.engine())), host_(host), recordDir_(options.recordDir) {
    liveSession = this;
    if (options.autoplay) autoplay_ = std::make_unique<AutoplaySession>(options.seed.value_or(1));
    const platform::DataDirectory dataDir = platform::prepareDataDirectory(options);
    if (dataDir.error.empty() && !dataDir.path.empty()) bestFile_ = dataDir.path / bestReplayName;
    if (!recordDir_.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(recordDir_, ignored);
    }
    recorder_->runFinished.add(this, [this](const RecordedRun& run) {
        keep(run);
        // A run played from a ticket goes to the games service, which hands it in for the board.
        if (armed_ && run.seed == armed_->seed) {
            const platform::GamesService::RunTicket ticket = *armed_;
            armed_.reset();
            platform::Services::gamesService().runFinished(ticket, run.score, run.bytes);
        }
    });
    platform::Services::gamesService().setReplayPlayer(
        [this](std::vector<std::uint8_t> bytes) { watchReplay(bytes); });
    armTicket(); // before the first scene, which may be the run itself (--scene GameScene)
}

ReplaySession::~ReplaySession() {
    platform::Services::gamesService().setReplayPlayer(nullptr);
    film_.reset();
    recorder_.reset(); // a run in progress is kept as it stands, before the rest goes
    if (liveSession == this) liveSession = nullptr;
    autoplay_.reset();
}

void ReplaySession::armTicket() {
    if (armed_ || film_ || recorder_->recording()) return;
    armed_ = platform::Services::gamesService().nextRunTicket();
    if (armed_) recorder_->setNextRunSeed(armed_->seed);
}

void ReplaySession::beforeFrame(platform::EngineHost& host) {
    armTicket();
    if (autoplay_ && !film_) autoplay_->beforeFrame(host);
}

void ReplaySession::runFrame(platform::EngineHost& host, float step) {
    if (filmEnding_) endFilm();
    if (film_)
        film_->runFrame(host, step);
    else
        host.tick(step);
}

ReplaySession* ReplaySession::live() {
    return liveSession;
}

std::optional<Replay> ReplaySession::bestRun() {
    std::vector<std::uint8_t> bytes;
    if (!replayFromLinkText(savedState().bestRunReplay(), bytes)) return std::nullopt;
    ReplayReadResult read = decodeReplay(bytes);
    if (read.status != ReplayReadResult::Status::ok || read.replay.buildId != currentBuildId())
        return std::nullopt;
    return std::move(read.replay);
}

void ReplaySession::watchBestRun() {
    if (film_) return;
    std::optional<Replay> best = bestRun();
    if (best) startFilm(std::move(*best));
}

void ReplaySession::startFilm(Replay replay) {
    recorder_->setSuspended(true);
    film_ = std::make_unique<ReplayFilm>(host_, std::move(replay));
    film_->onLeave = [this] { filmEnding_ = true; };
    host_.engine().loadScene(gameSceneName);
}

bool ReplaySession::watchReplay(std::span<const std::uint8_t> bytes) {
    if (film_) return false;
    ReplayReadResult read = decodeReplay(bytes);
    if (read.status != ReplayReadResult::Status::ok || read.replay.buildId != currentBuildId()) {
        platform::Log::warning("replay: the run to watch is not one this build can play");
        return false;
    }
    startFilm(std::move(read.replay));
    return true;
}

std::string ReplaySession::shareBestRun() {
    const std::string text = savedState().bestRunReplay();
    std::vector<std::uint8_t> bytes;
    if (text.empty() || !replayFromLinkText(text, bytes)) return {};
#ifdef __EMSCRIPTEN__
    const std::string link = "?replay=" + text; // this very page
#else
    const std::string link = replayLink(platform::Settings::active().get("replay_page_url"), bytes);
    if (!bestFile_.empty()) {
        const std::filesystem::path dir = bestFile_.parent_path() / "shared";
        std::error_code ignored;
        std::filesystem::create_directories(dir, ignored);
        const ReplayReadResult read = decodeReplay(bytes);
        const std::filesystem::path file =
            dir / ("hopline-best-run-" + std::to_string(read.replay.score) + ".hlr");
        std::string error;
        if (writeFileAtomically(file, bytes, error))
            platform::Log::info("share: the best run is kept as " + file.string());
        else
            platform::Log::warning("share: " + error);
    }
#endif
    if (!platform::Application::share(link)) platform::Log::info("share: " + link);
    return link;
}

void ReplaySession::endFilm() {
    filmEnding_ = false;
    film_.reset(); // the player's saved state and services are back
    recorder_->setSuspended(false);
    // At once, between frames: the film's run scene steps no frame on the player's saved state.
    host_.engine().loadSceneNow(homeMenuSceneName);
}

std::string ReplaySession::summary() const {
    return autoplay_ ? autoplay_->summary() : std::string();
}

void ReplaySession::keep(const RecordedRun& run) {
    lastBytes() = run.bytes;
    std::string error;
    if (!recordDir_.empty()) {
        char name[96];
        std::snprintf(name, sizeof name, "run-%04d-seed-%llu.hlr", ++written_,
                      static_cast<unsigned long long>(run.seed));
        if (!writeFileAtomically(recordDir_ / name, run.bytes, error))
            platform::Log::warning("replay: " + error);
    }
    // The best run is kept to be watched again; a run that was left or cut off is not one.
    if (run.outcome == ReplayOutcome::leftTheRun || run.outcome == ReplayOutcome::unfinished) return;
    std::optional<Replay> kept = bestRun();
    if (kept && run.score <= kept->score) return;
    // One value in the saved state, replaced whole (the store's writes are all-or-nothing): the
    // home menu offers it on every front end; the desktop also keeps it as a file to open.
    savedState().setBestRunReplay(replayLinkText(run.bytes));
    if (!bestFile_.empty() && !writeFileAtomically(bestFile_, run.bytes, error))
        platform::Log::warning("replay: " + error);
}

} // namespace game
