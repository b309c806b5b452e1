/*
 * Drives house adverts from one per-frame callback. A placement waits for its load time, becomes
 * ready, is used up by a show and is scheduled again when that show ends. Calls from the game and
 * events of the frame append to one queue of notices, which the callback empties as its last step.
 * Loading is scheduled by initialise, so no show can succeed before it, and at most one show runs
 * at a time.
 */
#include "platform/services/localAdverts.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/textUtil.hpp"
#include "platform/core/time.hpp"
#include "platform/services/localOverlay.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <cmath>

namespace platform {
namespace {

// Rounds up, so 2.3 gives 3. The small subtraction keeps rounding errors from adding a second
// (3.0000004 gives 3, not 4), and a negative rest gives 0.
int wholeSecondsLeft(double seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds - 1e-6)));
}

} // namespace

// The callback captures this; root_ is the last member declared, so it is destroyed before the
// state everyFrame works on.
LocalAdverts::LocalAdverts(Config config)
    : config_(std::move(config)), root_("LocalAdverts", [this] { everyFrame(); }) {
    // Filled once and never grown, which keeps the pointers from find and the index in Show valid.
    placements_.push_back({std::string(AdvertPlacements::interstitial), false});
    placements_.push_back({std::string(AdvertPlacements::rewarded), true});
}

LocalAdverts::~LocalAdverts() = default;

std::set<std::string, std::less<>> LocalAdverts::placementList(std::string_view text) {
    std::set<std::string, std::less<>> names;
    size_t at = 0;
    while (at < text.size()) {
        // With no separator left, min turns npos into the end of the text. Neighbouring separators
        // give empty pieces, which are skipped: in "video, rewardedVideo" the first name ends at
        // 5, the space at 6 yields nothing and the second name starts at 7.
        const size_t end = std::min(text.find_first_of(", \t", at), text.size());
        if (end > at) names.emplace(text.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

void LocalAdverts::setHouseAdverts(std::vector<HouseAdvert> adverts) {
    houseAdverts_ = std::move(adverts);
    nextHouseAdvert_ = 0;
}

void LocalAdverts::initialise(std::string_view gameId, bool testMode, AdvertsListener* listener) {
    // A repeated call replaces the listener but returns before rescheduling, so load times and a
    // running show are kept.
    listener_ = listener;
    root_.ensure();
    if (initialised_) return;
    initialised_ = true;
    Log::info("house adverts: started for game " + inQuotes(gameId) + (testMode ? " (test mode)" : ""));
    for (Placement& placement : placements_) {
        // readyAt stays empty here, so everyFrame passes the placement over; as it can never be
        // shown, endShow never schedules it either.
        if (config_.neverReady.count(placement.name)) {
            Log::info("house adverts: placement " + inQuotes(placement.name) + " is set never to be ready");
            continue;
        }
        placement.readyAt = clock_ + config_.timing.readyDelay;
    }
}

void LocalAdverts::removeListener(const AdvertsListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

bool LocalAdverts::isReady(std::string_view placement) const {
    const Placement* found = find(placement);
    return found && found->ready;
}

std::optional<std::string> LocalAdverts::showing() const {
    if (!show_) return std::nullopt;
    return placements_[show_->placement].name;
}

// A refusal changes no placement: the card is opened before ready is cleared, so a show that finds
// no canvas can be tried again without a reload.
void LocalAdverts::show(std::string_view placement) {
    Placement* found = find(placement);
    if (!found) return refuse(placement, "no such placement");
    if (show_) return refuse(placement, "another advert is showing");
    if (!found->ready) return refuse(placement, "it is not ready");
    if (!openCard(*found)) return refuse(placement, "there is no screen to show it on");
    found->ready = false;
    show_ = Show{static_cast<size_t>(found - placements_.data()), 0.0};
    refreshCountdown();
    notices_.push_back({Notice::Kind::started, found->name});
}

void LocalAdverts::refuse(std::string_view placement, std::string_view why) {
    std::string message = "house adverts: cannot show " + inQuotes(placement) + ": ";
    message.append(why);
    Log::warning(message);
    notices_.push_back({Notice::Kind::error, std::string(placement), AdvertResult::failed, message});
    notices_.push_back({Notice::Kind::finished, std::string(placement), AdvertResult::failed});
    root_.ensure(); // the notices go out from its update
}

// The order matters: the clock moves first because loads are judged against it and an ending show
// reloads from it, and notices go last so that this frame's events are delivered in this frame.
void LocalAdverts::everyFrame() {
    const double delta = Time::unscaledDeltaTime();
    clock_ += delta;
    for (Placement& placement : placements_) {
        if (placement.ready || !placement.readyAt || clock_ < *placement.readyAt) continue;
        placement.ready = true;
        placement.readyAt.reset();
        notices_.push_back({Notice::Kind::ready, placement.name});
    }
    if (show_) advanceShow(delta);
    deliverNotices();
}

double LocalAdverts::lengthOf(const Placement& placement) const {
    return placement.rewarded ? config_.timing.rewardedLength : config_.timing.interstitialLength;
}

// Elapsed time grows by what Time::countdownStep returns, while clock_ takes the delta itself. The
// tolerance ends a show whose sum falls a rounding error short of its length.
void LocalAdverts::advanceShow(double delta) {
    show_->elapsed += Time::countdownStep(static_cast<float>(delta));
    if (show_->elapsed >= lengthOf(placements_[show_->placement]) - 1e-6)
        return endShow(AdvertResult::finished);
    refreshCountdown();
}

// A rewarded advert may be closed at any moment, an interstitial only once its skip time is
// reached. A press with no show running does nothing.
void LocalAdverts::closePressed() {
    if (!show_) return;
    const Placement& placement = placements_[show_->placement];
    // The button is asleep until an interstitial may be skipped; a press that still gets here
    // (the frame it wakes up) is taken as the skip it looks like.
    if (!placement.rewarded && show_->elapsed < config_.timing.interstitialSkipAfter - 1e-6) return;
    endShow(AdvertResult::skipped);
}

void LocalAdverts::endShow(AdvertResult result) {
    // Looked up before the reset, because the index lives in show_.
    Placement& placement = placements_[show_->placement];
    show_.reset();
    localOverlay::close(card_);
    placement.readyAt = clock_ + config_.timing.reloadDelay;
    notices_.push_back({Notice::Kind::finished, placement.name, result});
}

bool LocalAdverts::openCard(const Placement& placement) {
    // Checked before the rotation advances, so a refused show uses up no promotion.
    GameObject* canvas = root_.canvas();
    if (!canvas) return false;
    // With no promotions of the game's own, a plain card in the card's words.
    const HouseAdvert plain{texts_.plainTitle, texts_.plainMessage};
    // The counter runs on and the remainder picks the entry: three promotions come up as 0, 1, 2,
    // 0.
    const HouseAdvert& advert =
        houseAdverts_.empty() ? plain : houseAdverts_[nextHouseAdvert_++ % houseAdverts_.size()];

    GameObject& screen = localOverlay::screen(*canvas, "Advert");
    GameObject& card = localOverlay::card(screen, "Card", {0.f, 30.f}, {900.f, 1360.f}).gameObject();
    localOverlay::label(card, "Badge", placement.rewarded ? texts_.rewardedBadge : texts_.badge, {0.f, 600.f},
                        {800.f, 60.f}, 34.f, localOverlay::quietTextColour);
    Image& halo = localOverlay::box(card, "Halo", {0.f, 370.f}, {340.f, 340.f}, localOverlay::accentColour);
    halo.sprite.shape = SpriteShape::ring;
    halo.sprite.thickness = 14.f;
    Image& ball = localOverlay::box(card, "Ball", {0.f, 370.f}, {250.f, 250.f}, localOverlay::accentColour);
    ball.sprite.shape = SpriteShape::circle;
    ball.sprite.gradient = GradientDirection::radial;
    ball.sprite.gradientColor = {1.f, 0.55f, 0.35f, 1.f};
    localOverlay::label(card, "Title", advert.title, {0.f, 60.f}, {800.f, 180.f}, 70.f);
    localOverlay::label(card, "Message", advert.message, {0.f, -150.f}, {760.f, 200.f}, 46.f,
                        localOverlay::quietTextColour);
    countdown_ = Ref<Text>(&localOverlay::label(card, "Countdown", "", {0.f, -330.f}, {760.f, 80.f}, 54.f,
                                                localOverlay::accentColour));
    Button& close = localOverlay::button(card, "Close", placement.rewarded ? texts_.close : texts_.skip,
                                         {0.f, -520.f}, {420.f, 150.f});
    close.onClick.add(&close, [this] { closePressed(); });
    closeButton_ = Ref<Button>(&close);
    // Keeps the whole screen rather than the inner card, so endShow closes everything opened here.
    card_ = Ref<GameObject>(&screen);
    return true;
}

// An interstitial 0.4 s in, with a skip time of 3, shows 3 for the 2.6 s left; once the skip time
// is reached its text is empty. A rewarded one 1.2 s into 5 shows 4.
void LocalAdverts::refreshCountdown() {
    if (!show_) return;
    const Placement& placement = placements_[show_->placement];
    const double elapsed = show_->elapsed;
    const double skipAfter = config_.timing.interstitialSkipAfter;
    std::string text;
    if (placement.rewarded)
        text = fillIn(texts_.rewardIn, {std::to_string(wholeSecondsLeft(lengthOf(placement) - elapsed))});
    else if (elapsed < skipAfter - 1e-6)
        text = fillIn(texts_.skipIn, {std::to_string(wholeSecondsLeft(skipAfter - elapsed))});
    if (Text* countdown = countdown_.get()) countdown->text = text;
    // The empty text is what wakes an interstitial's button, so both change together.
    if (Button* close = closeButton_.get()) close->interactable = placement.rewarded || text.empty();
}

void LocalAdverts::deliverNotices() {
    // Taken whole: what a listener causes while it is being told goes out next frame.
    std::vector<Notice> due;
    due.swap(notices_);
    for (const Notice& notice : due) {
        // Read again for each notice, since a callback may remove the listener; the remaining
        // notices are then dropped.
        if (!listener_) break;
        switch (notice.kind) {
        case Notice::Kind::ready:
            listener_->onAdvertReady(notice.placement);
            break;
        case Notice::Kind::started:
            listener_->onAdvertStarted(notice.placement);
            break;
        case Notice::Kind::error:
            listener_->onAdvertError(notice.message);
            break;
        case Notice::Kind::finished:
            listener_->onAdvertFinished(notice.placement, notice.result);
            break;
        }
    }
}

// Names must match exactly; for an unknown one isReady answers false and show refuses.
LocalAdverts::Placement* LocalAdverts::find(std::string_view placement) {
    for (Placement& p : placements_)
        if (p.name == placement) return &p;
    return nullptr;
}

const LocalAdverts::Placement* LocalAdverts::find(std::string_view placement) const {
    return const_cast<LocalAdverts*>(this)->find(placement);
}

} // namespace platform
