#include "game/replay/replayFilm.hpp"

#include "game/replay/replayDisk.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/replayLink.hpp"
#include "game/replay/replayRecorder.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneNames.hpp"
#include "game/scenes/uiKit.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderModule.hpp"
#include "platform/services/services.hpp"
#include "platform/ui/canvas.hpp"

#include <cstdio>

namespace game {
namespace {

// Frames stepped per drawn frame while skipping to the end: fast, yet still seen to run.
constexpr int skipFramesPerDraw = 40;
// The controls' bar, under the run's own score along the top (shares of the screen's height,
// from its top edge).
constexpr float controlBandTop = 0.12f;
constexpr float controlBandBottom = 0.23f;
// Recorded frames at most per drawn frame at normal and double speed (a slow machine falls
// behind rather than stalls).
constexpr int maxFramesPerDraw = 8;

} // namespace

std::optional<Replay> ReplayFilm::load(const platform::Options& options, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!options.replay.empty()) {
        if (!readReplayFile(options.replay, bytes, error)) return std::nullopt;
    } else if (!options.replayData.empty()) {
        if (!replayFromLinkText(options.replayData, bytes)) {
            error = "the replay in the address is damaged or cut short";
            return std::nullopt;
        }
    } else {
        error = "no replay given";
        return std::nullopt;
    }
    ReplayReadResult read = decodeReplay(bytes);
    if (read.status != ReplayReadResult::Status::ok) {
        error = "not a replay this game can play: " + read.error;
        return std::nullopt;
    }
    if (read.replay.buildId != currentBuildId()) {
        error = "this replay was made by another build of the game (" + read.replay.buildId + "; this is " +
                std::string(currentBuildId()) + ")";
        return std::nullopt;
    }
    return std::move(read.replay);
}

ReplayFilm::ReplayFilm(platform::EngineHost& host, Replay replay)
    : engine_(host.engine()), replay_(std::move(replay)) {
    // The film plays in a world of its own: the player's saved state, adverts and games service
    // are put back untouched when it ends.
    playerStore_ = &savedState().store();
    platform::Store::setActive(&store_);
    playerAdverts_ = &platform::Services::adverts();
    platform::Services::setAdverts(&adverts_);
    playerGamesService_ = &platform::Services::gamesService();
    platform::Services::setGamesService(nullptr);
    engine_.addModule(this);
    platform::Input::setEventTap([this](platform::InputEvent& event) { return viewerInput(event); });
    buildOverlay();
}

ReplayFilm::~ReplayFilm() {
    if (GameObject* overlay = overlay_.get()) platform::destroy(*overlay);
    platform::Input::setEventTap({});
    engine_.removeModule(this);
    platform::Services::setGamesService(playerGamesService_);
    platform::Services::setAdverts(playerAdverts_);
    platform::Store::setActive(playerStore_);
}

void ReplayFilm::sceneBuilding(std::string_view name) {
    if (name != gameSceneName) {
        // Whatever the film's run asks for afterwards (home, another run) waits: the film is one run.
        return;
    }
    // Each showing starts from the replay's own beginning.
    store_ = platform::MemoryStore();
    fillStore(store_, replay_);
    adverts_ = ReplayAdverts();
    startLikeTheRecording(replay_, engine_);
    frame_ = 0;
    shownSeconds_ = 0;
    nextEvent_ = 0;
    divergedAt_ = -1;
    skipping_ = false;
    watchBegun_ = false;
}

bool ReplayFilm::viewerInput(platform::InputEvent& event) {
    if (injecting_) return true;
    using Type = platform::InputEvent::Type;
    if (event.type == Type::keyDown) {
        switch (event.key) {
        case platform::Key::Space:
        case platform::Key::P:
            if (finished())
                restartRequested_ = true;
            else
                paused_ = !paused_;
            break;
        case platform::Key::RightArrow:
            fast_ = !fast_;
            break;
        case platform::Key::Return:
            skipping_ = true;
            break;
        case platform::Key::Escape:
            if (onLeave)
                onLeave();
            else
                platform::Application::quit();
            break;
        default:
            break;
        }
    } else if (event.type == Type::touchDown) {
        const glm::vec2 screen(platform::Input::screenSize());
        if (finished()) {
            restartRequested_ = true;
        } else if (const float fromTop = 1.f - event.position.y / std::max(1.f, screen.y);
                   fromTop >= controlBandTop && fromTop <= controlBandBottom) {
            const float third = event.position.x / std::max(1.f, screen.x);
            if (third < 1.f / 3.f)
                paused_ = !paused_;
            else if (third < 2.f / 3.f)
                fast_ = !fast_;
            else
                skipping_ = true;
        }
    }
    refreshOverlay();
    return false; // the viewer's input never reaches the run
}

void ReplayFilm::tickOnce(platform::EngineHost& host) {
    const std::size_t frame = frame_;
    for (; nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame == frame; ++nextEvent_) {
        const ReplayEvent& e = replay_.events[nextEvent_];
        using Kind = ReplayEvent::Kind;
        switch (e.kind) {
        case Kind::screenSize:
            break; // the film fills the viewer's screen, whatever the player's was
        case Kind::command:
            if (e.a < runCommandCount) performRunCommand(RunCommand(e.a));
            break;
        case Kind::advertReady:
        case Kind::advertStarted:
        case Kind::advertError:
        case Kind::advertFinished:
            adverts_.replay(e);
            break;
        case Kind::countdownsHeld:
            platform::Time::holdCountdowns(e.a != 0);
            break;
        default: {
            platform::InputEvent event = inputEventOf(e);
            // Touches land where they did on the player's screen, scaled to the viewer's.
            const glm::vec2 screen(platform::Input::screenSize());
            event.position *= screen / glm::vec2(float(replay_.screenWidth), float(replay_.screenHeight));
            injecting_ = true;
            platform::Input::pushEvent(event);
            injecting_ = false;
            break;
        }
        }
    }
    host.tick(replay_.steps[frame]);
    shownSeconds_ += double(replay_.steps[frame]);
    ++frame_;
    if (!watchBegun_) {
        watchBegun_ = true;
        watch_.begin();
    }
    watch_.observe();
    // The checksums hold only on a screen of the recorded size (touches land on other pixels
    // of another screen); a film on another screen still shows the run, unchecked.
    const glm::ivec2 screen = platform::Input::screenSize();
    if (divergedAt_ < 0 && screen == glm::ivec2(replay_.screenWidth, replay_.screenHeight) &&
        frame_ % Replay::checksumInterval == 0 &&
        frame_ / Replay::checksumInterval <= replay_.checksums.size() &&
        simulationChecksum() != replay_.checksums[frame_ / Replay::checksumInterval - 1])
        divergedAt_ = std::int64_t(frame_ - 1);
}

void ReplayFilm::runFrame(platform::EngineHost& host, float step) {
    if (restartRequested_) {
        restartRequested_ = false;
        paused_ = false;
        engine_.loadScene(gameSceneName);
    }
    if (finished() || (paused_ && !skipping_)) {
        // Nothing of the run moves: the picture is drawn again as it stands.
        host.render().render();
        refreshOverlay();
        return;
    }
    // The recorded frames are shown at the pace they were played, whatever the viewer's
    // display rate: as many of them as the viewer's clock has covered.
    int ticked = 0;
    if (skipping_) {
        for (; ticked < skipFramesPerDraw && !finished(); ++ticked)
            tickOnce(host);
        owed_ = 0;
    } else {
        owed_ = std::min(owed_ + double(step) * (fast_ ? 2.0 : 1.0), 0.5);
        while (!finished() && ticked < maxFramesPerDraw && owed_ >= double(replay_.steps[frame_]) - 1e-9) {
            owed_ -= double(replay_.steps[frame_]);
            tickOnce(host);
            ++ticked;
        }
    }
    if (ticked == 0) host.render().render();
    if (finished()) {
        skipping_ = false;
        if (divergedAt_ >= 0)
            platform::Log::warning("replay: the film went its own way at frame " +
                                   std::to_string(divergedAt_));
    }
    refreshOverlay();
}

std::string ReplayFilm::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "replay: %zu of %zu frames shown, score %lld%s", frame_,
                  replay_.steps.size(), static_cast<long long>(watch_.score()),
                  divergedAt_ >= 0 ? ", diverged" : "");
    return line;
}

void ReplayFilm::buildOverlay() {
    // Kept across scene loads and drawn above the run; it takes no touches (the film reads the
    // viewer's input itself), so the run's own touches reach the run's buttons beneath it.
    GameObject& canvas = ui::canvas(engine_.activeScene(), "Replay Film", 950);
    platform::dontDestroyOnLoad(canvas);
    overlay_ = Ref<GameObject>(canvas);
    platform::Image& bar =
        ui::panel(canvas.transform(), "Bar", ui::at({0.5f, 1.f}, {0.f, -335.f}, {1040.f, 170.f}),
                  {0.f, 0.f, 0.f, 0.45f});
    bar.raycastTarget = false;
    pauseIcon_ = Ref<Text>(ui::icon(bar.transform(), "Pause", ui::icons::pause,
                                    ui::at({0.f, 0.5f}, {110.f, 0.f}, {90.f, 90.f})));
    playIcon_ = Ref<Text>(
        ui::icon(bar.transform(), "Play", ui::icons::play, ui::at({0.f, 0.5f}, {110.f, 0.f}, {90.f, 90.f})));
    speedIcon_ = Ref<Text>(ui::icon(bar.transform(), "Speed", ui::icons::forward,
                                    ui::at({0.5f, 0.5f}, {0.f, 0.f}, {90.f, 90.f})));
    ui::icon(bar.transform(), "Skip", ui::icons::fastForward,
             ui::at({1.f, 0.5f}, {-110.f, 0.f}, {90.f, 90.f}));
    status_ =
        Ref<Text>(ui::label(canvas.transform(), "Status", "",
                            ui::at({0.5f, 1.f}, {0.f, -465.f}, {1000.f, 70.f}), 44.f, ui::palette::white));
    refreshOverlay();
}

void ReplayFilm::refreshOverlay() {
    const bool stopped = paused_ || finished();
    if (Text* pause = pauseIcon_.get()) pause->gameObject().setActive(!stopped);
    if (Text* play = playIcon_.get()) play->gameObject().setActive(stopped);
    if (Text* speed = speedIcon_.get()) speed->color = fast_ ? ui::palette::primary : ui::palette::white;
    if (Text* status = status_.get()) {
        const double seconds = shownSeconds_;
        char text[160];
        if (finished())
            std::snprintf(text, sizeof text, "REPLAY  score %lld  -  tap to watch again",
                          static_cast<long long>(watch_.score()));
        else
            std::snprintf(text, sizeof text, "REPLAY  %.0f s  score %lld%s%s", seconds,
                          static_cast<long long>(watch_.score()), fast_ ? "  2x" : "",
                          paused_ ? "  paused" : "");
        status->text = text;
    }
}

} // namespace game
