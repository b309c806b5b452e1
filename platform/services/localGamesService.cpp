/*
 * Saves achievement progress and best scores in the active Store, answers requests through a
 * queue, and draws two screens from what the Store holds. A report is checked and saved inside the
 * call itself; its answer then waits in pending_ until everyFrame finds it due by clock_. A
 * sign-in is instead decided when it falls due, and signedIn_ then lets reports through. Both
 * screens start with openScreen, which replaces the one held in screen_, and fill the list it
 * returns with values read at that moment, so an open screen doesn't follow later reports.
 */
#include "platform/services/localGamesService.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numberFormat.hpp"
#include "platform/core/textUtil.hpp"
#include "platform/core/time.hpp"
#include "platform/input/backKey.hpp"
#include "platform/services/localOverlay.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

// Full progress in the stored unit: 100 percent at 100 hundredths each, so 10000.
constexpr int hundredthsOfAll = 100 * 100;
constexpr uint32_t tickIcon = 0xF00C; // the icon font's check mark

// Both screens: a card as tall as its rows need, the title above them and the button below
// (canvas units).
constexpr float cardWidth = 960.f;
constexpr float rowWidth = 860.f;
// The title and subtitle end 215 below the card's top, which leaves 35 before the rows.
constexpr float aboveRows = 250.f;
constexpr float belowRows = 230.f;
// Eight rows at full height take 1040; a ninth would need 1170, so from nine on the rows shrink to
// share this space.
constexpr float mostRowsSpace = 1160.f;
constexpr float leastRowsSpace = 260.f;
constexpr float tallestRow = 130.f;

std::string keyFor(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key.append(id);
    return key;
}

// Returns a reference into `titles` or to `id` itself, so both must outlive the result; a
// temporary `id` would dangle.
const std::string& titleOf(const LocalGamesService::Titles& titles, const std::string& id) {
    auto it = titles.find(id);
    return it == titles.end() || it->second.empty() ? id : it->second;
}

// Five rows get 130 each, ten get 116. An empty list is answered without dividing by zero.
float rowHeightFor(size_t rows) {
    return rows == 0 ? tallestRow : std::min(tallestRow, mostRowsSpace / static_cast<float>(rows));
}

// The centre of row `index` in its list, whose centre is at 0.
float rowCentre(int index, float rowHeight, float listHeight) {
    // Index 0 is the top row: three rows of 130 in a list of 390 have their centres at 130, 0 and
    // -130.
    return listHeight * 0.5f - rowHeight * (static_cast<float>(index) + 0.5f);
}

} // namespace

// The callback captures `this`. root_ is the last member, so it is built after the state
// everyFrame uses and destroyed before it.
LocalGamesService::LocalGamesService(Config config)
    : config_(std::move(config)), root_("LocalGamesService", [this] { everyFrame(); }) {}

LocalGamesService::~LocalGamesService() = default;

void LocalGamesService::authenticate(Completion done) {
    if (signedIn_) return answerLater(true, std::move(done));
    Log::info("games service: signing in the local player");
    // The `false` is a placeholder, as everyFrame sets the outcome. Calls made during the delay
    // queue entries of their own.
    pending_.push_back({clock_ + config_.signInDelay, true, false, std::move(done)});
    root_.ensure();
}

// The value is in the Store before the completion runs. A report that raises nothing still
// succeeds; false means signed out or refused input.
void LocalGamesService::reportProgress(std::string_view achievementId, double percent, Completion done) {
    if (!signedIn_) return answerLater(false, std::move(done));
    answerLater(saveProgress(achievementId, percent), std::move(done));
}

void LocalGamesService::reportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    if (!signedIn_) return answerLater(false, std::move(done));
    answerLater(saveScore(score, leaderboardId), std::move(done));
}

// An entry due at the present clock_ already passes everyFrame's test, so it is answered on the
// next update with no further wait.
void LocalGamesService::answerLater(bool success, Completion done) {
    pending_.push_back({clock_, false, success, std::move(done)});
    root_.ensure();
}

bool LocalGamesService::saveProgress(std::string_view achievementId, double percent) {
    // NaN has to be stopped here: it would pass through clamp, and lround has no defined result
    // for it. Infinities are simply clamped.
    if (achievementId.empty() || std::isnan(percent)) {
        Log::warning("games service: progress " + std::to_string(percent) + " for achievement " +
                     inQuotes(achievementId) + " refused");
        return false;
    }
    // Done before the comparison, so an identifier absent from the settings joins the screen's
    // list even when its progress doesn't rise. The list itself isn't saved.
    remember(config_.achievementIds, achievementId);
    // 33.333 becomes 3333 and 150 is held to 10000. Rounding also lifts 99.996 to 10000, which
    // counts as unlocked.
    const int hundredths = static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0) * 100.0));
    const std::string key = keyFor(achievementKeyPrefix, achievementId);
    Store& store = Store::active();
    const int saved = store.getInt(key);
    if (hundredths <= saved) return true; // progress never goes back
    store.setInt(key, hundredths);
    // Equal values have returned above, so repeated reports of 100 don't log the unlocking again.
    if (hundredths == hundredthsOfAll)
        Log::info("games service: achievement " + inQuotes(achievementId) + " unlocked");
    return true;
}

bool LocalGamesService::saveScore(std::int64_t score, std::string_view leaderboardId) {
    if (leaderboardId.empty()) {
        Log::warning("games service: a score for a leaderboard without a name refused");
        return false;
    }
    remember(config_.leaderboardIds, leaderboardId);
    const std::optional<std::int64_t> best = bestScore(leaderboardId);
    // With 500 saved, 500 or 300 changes nothing and 501 replaces it. Without a readable best,
    // even a negative score is saved.
    if (best && score <= *best) return true; // the board keeps the best
    Store::active().setString(keyFor(bestScoreKeyPrefix, leaderboardId), std::to_string(score));
    return true;
}

double LocalGamesService::achievementPercent(std::string_view achievementId) const {
    const int hundredths = Store::active().getInt(keyFor(achievementKeyPrefix, achievementId));
    // A stored value out of range is pulled back to 0 to 100. 10000 gives exactly 100.0, so the
    // screens can test completeness with >=.
    return std::clamp(hundredths, 0, hundredthsOfAll) / 100.0;
}

std::optional<std::int64_t> LocalGamesService::bestScore(std::string_view leaderboardId) const {
    const std::string text = Store::active().getString(keyFor(bestScoreKeyPrefix, leaderboardId));
    std::int64_t value = 0;
    // Parsing stops at the first character that doesn't fit: "12x" yields 12 with `end` before the
    // x, which is why `end` is compared as well. A number too large for 64 bits sets `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Anything but a whole number (absent, or damaged) counts as no score; the next report mends it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void LocalGamesService::remember(std::vector<std::string>& ids, std::string_view id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
}

void LocalGamesService::everyFrame() {
    clock_ += Time::unscaledDeltaTime();
    // Taken out first: a completion that asks again queues a request for a later frame.
    std::vector<Pending> due;
    // Entries keep their order among those due together, but an immediate answer overtakes a
    // sign-in still waiting out its delay.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= clock_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& answer : due) {
        if (answer.signIn) {
            answer.success = !config_.failSignIn;
            if (answer.success && !signedIn_) Log::info("games service: the local player is signed in");
            if (!answer.success) Log::warning("games service: sign-in failed (games_service_fail_signin)");
            // Set before the completion runs, so a report made from inside it is accepted. A
            // failure never clears an earlier sign-in.
            signedIn_ = signedIn_ || answer.success;
        }
        if (answer.done) answer.done(answer.success);
    }
}

LocalGamesService::ScreenRows LocalGamesService::openScreen(std::string name, std::string title,
                                                            std::string subtitle, size_t rowCount) {
    // The old screen goes first, even when there turns out to be no canvas for a new one; callers
    // then get null `rows` and add nothing.
    localOverlay::close(screen_);
    GameObject* canvas = root_.canvas();
    if (!canvas) return {};
    const float rowHeight = rowHeightFor(rowCount);
    // Five rows make a list of 650 and a card of 1130. With one row or none the list keeps 260, so
    // the card is never under 740.
    const float listHeight = std::max(leastRowsSpace, rowHeight * static_cast<float>(rowCount));
    const float cardHeight = aboveRows + listHeight + belowRows;
    const float top = cardHeight * 0.5f;

    GameObject& screen = localOverlay::screen(*canvas, std::move(name));
    GameObject& card = localOverlay::card(screen, "Card", {0.f, 0.f}, {cardWidth, cardHeight}).gameObject();
    localOverlay::label(card, "Title", std::move(title), {0.f, top - 100.f}, {rowWidth, 110.f}, 72.f);
    localOverlay::label(card, "Subtitle", std::move(subtitle), {0.f, top - 185.f}, {rowWidth, 60.f}, 40.f,
                        localOverlay::quietTextColour);
    GameObject& rows = localOverlay::element(card, "Rows", {0.f, top - aboveRows - listHeight * 0.5f},
                                             {rowWidth, listHeight});
    Button& close = localOverlay::button(card, "Close", texts_.close, {0.f, -top + 115.f}, {420.f, 140.f});
    // The local `close` hides the function of that name, hence the qualified call. The button and
    // the back key both act on screen_, set just below.
    close.onClick.add(&close, [this] { localOverlay::close(screen_); });
    screen_ = Ref<GameObject>(&screen);
    BackKey::push(screen, [this] { localOverlay::close(screen_); });
    return {&rows, rowHeight, listHeight};
}

void LocalGamesService::showAchievementsUI() {
    // Unlisted achievements are left out of the count and the total too: ten known, two unlisted
    // and three complete read as 3 of 8.
    std::vector<std::string> ids;
    for (const std::string& id : config_.achievementIds)
        if (!unlisted_.count(id)) ids.push_back(id);
    const auto unlocked = std::count_if(
        ids.begin(), ids.end(), [&](const std::string& id) { return achievementPercent(id) >= 100.0; });
    const ScreenRows list = openScreen(
        "Achievements", texts_.achievements,
        fillIn(texts_.unlockedOf, {std::to_string(unlocked), std::to_string(ids.size())}), ids.size());
    for (size_t i = 0; list.rows && i < ids.size(); ++i)
        addAchievementRow(list, ids[i], static_cast<int>(i));
}

void LocalGamesService::showLeaderboardUI() {
    const auto& ids = config_.leaderboardIds;
    const ScreenRows list =
        openScreen("Leaderboard", texts_.leaderboard, texts_.leaderboardSubtitle, ids.size());
    for (size_t i = 0; list.rows && i < ids.size(); ++i)
        addLeaderboardRow(list, ids[i], static_cast<int>(i));
}

// A row: the name on the left, the progress (or a tick) on the right, a thin bar underneath.
void LocalGamesService::addAchievementRow(const ScreenRows& list, const std::string& id, int index) {
    const float rowHeight = list.rowHeight;
    const double percent = achievementPercent(id);
    const bool complete = percent >= 100.0;
    GameObject& row = localOverlay::element(*list.rows, id, {0.f, rowCentre(index, rowHeight, list.height)},
                                            {rowWidth, rowHeight});
    // Text shrinks with the row once it is under 96 high: sixteen rows of 72.5 get size 36.25.
    const float fontSize = std::min(48.f, rowHeight * 0.5f);
    // The name spans -430 to 230 and the progress label 230 to 430, so they meet without
    // overlapping.
    localOverlay::label(row, "Name", titleOf(achievementTitles_, id), {-100.f, 4.f}, {660.f, rowHeight},
                        fontSize, complete ? localOverlay::textColour : localOverlay::quietTextColour,
                        TextAlign::left);
    if (complete) {
        Image& tick = localOverlay::box(row, "Tick", {380.f, 4.f}, glm::vec2(rowHeight * 0.55f),
                                        localOverlay::accentColour);
        tick.sprite.shape = SpriteShape::icon;
        tick.sprite.icon = tickIcon;
        tick.raycastTarget = false;
    } else {
        // Rounded down so that 99.99 reads 99%, not 100% without a tick.
        localOverlay::label(row, "Progress", formatGeneral(static_cast<float>(std::floor(percent))) + "%",
                            {330.f, 4.f}, {200.f, rowHeight}, fontSize, localOverlay::quietTextColour,
                            TextAlign::right);
    }
    const float barY = -rowHeight * 0.5f + 6.f;
    localOverlay::box(row, "Track", {0.f, barY}, {rowWidth, 6.f}, {1.f, 1.f, 1.f, 0.12f}).raycastTarget =
        false;
    // As wide as the track and cut by fillAmount: 33.33 percent shows about 287 of the 860 units.
    Image& fill = localOverlay::box(row, "Fill", {0.f, barY}, {rowWidth, 6.f}, localOverlay::accentColour);
    fill.fillMethod = FillMethod::horizontal;
    fill.fillAmount = static_cast<float>(percent / 100.0);
    fill.raycastTarget = false;
}

void LocalGamesService::addLeaderboardRow(const ScreenRows& list, const std::string& id, int index) {
    const float rowHeight = list.rowHeight;
    const std::optional<std::int64_t> best = bestScore(id);
    GameObject& row = localOverlay::element(*list.rows, id, {0.f, rowCentre(index, rowHeight, list.height)},
                                            {rowWidth, rowHeight});
    const float fontSize = std::min(52.f, rowHeight * 0.5f);
    localOverlay::label(row, "Name", titleOf(leaderboardTitles_, id), {-130.f, 0.f}, {600.f, rowHeight},
                        fontSize, localOverlay::textColour, TextAlign::left);
    // Tests whether a score exists, not its value, so a best of 0 is shown as a number.
    localOverlay::label(row, "Best", best ? formatN0(*best) : texts_.noScore, {300.f, 0.f},
                        {260.f, rowHeight}, fontSize,
                        best ? localOverlay::accentColour : localOverlay::quietTextColour, TextAlign::right);
}

} // namespace platform
