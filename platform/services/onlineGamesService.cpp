/*
 * Connects the game to an online board over HTTP: it signs up for a token, keeps a stock of run
 * tickets, hands in finished runs and draws the leaderboard and achievement screens. Token,
 * tickets, queued runs and the last fetched answers live in the Store and are read from there when
 * needed. everyFrame drives it: it polls the client, delivers waiting completions, then starts
 * sign-up, ticket top-up or queue sending when due. Requests go through ask, where noteAnswer
 * updates the back-off time and sign-in state before the request's own callback runs.
 */
#include "platform/services/onlineGamesService.hpp"

#include "platform/core/log.hpp"
#include "platform/core/numberFormat.hpp"
#include "platform/services/localOverlay.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

namespace platform {
namespace {

using json = nlohmann::json;

constexpr double longestBackoff = 300.0; // seconds
// Both the number of places asked of the server and the most rows drawn, so a larger value also
// needs room on the leaderboard card.
constexpr int boardTop = 10;
constexpr float cardWidth = 960.f;
constexpr float rowWidth = 860.f;
constexpr float rowHeight = 84.f;
constexpr uint32_t tickIcon = 0xF00C; // the icon font's check mark
constexpr glm::vec4 highlightColour{1.f, 0.76f, 0.24f, 0.22f};

// Parses without throwing (the release builds have no exceptions): a discarded value on error.
json parse(const std::string& text) {
    return json::parse(text, nullptr, false);
}

// The member `key`, or null when there is none (or `object` is not an object): a const json's
// operator[] must not be asked for a key it lacks.
const json& member(const json& object, const char* key) {
    // Static, so that the reference handed out for a missing member stays valid after the return.
    // A found member is a reference into `object`, which must outlive its use.
    static const json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// A missing member, one of another type and a non-object read alike as an empty string, so callers
// need only test for emptiness.
std::string textOf(const json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double numberOf(const json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : 0;
}

// Seeds use the full 64 bits, and a double is exact only up to 2^53, so numberOf will not do. A
// negative or fractional seed reads as 0, which is also a possible seed; a caller that must tell
// them apart checks the member's type itself.
std::uint64_t seedOf(const json& object) {
    if (!object.is_object()) return 0;
    auto it = object.find("seed");
    return it != object.end() && it->is_number_unsigned() ? it->get<std::uint64_t>() : 0;
}

// The saved lists are lines of words; a word that is missing or not a number ends the reading,
// as a damaged tail of a list drops the entries from there on. (No string streams: they bring the
// whole of the C++ locale into the web build.)
class Words {
  public:
    // Only a view is kept, so the text must outlive the reader; tickets() and queue() hold it in a
    // local string for that reason.
    explicit Words(std::string_view text) : rest_(text) {}

    bool next(std::string& word) {
        const size_t start = rest_.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return false;
        rest_.remove_prefix(start);
        // For the last word find_first_of returns npos, which min turns into the length that is
        // left.
        const size_t end = std::min(rest_.find_first_of(" \t\r\n"), rest_.size());
        word.assign(rest_.substr(0, end));
        rest_.remove_prefix(end);
        return true;
    }

    // Serves the integer fields; strings and doubles have overloads of their own, which are
    // preferred. The whole word must be the number: "12x" is refused because reading stops before
    // its end, and a value too large for the type is refused through the error code.
    template <class Integer>
    bool next(Integer& value) {
        std::string word;
        if (!next(word)) return false;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        return error == std::errc() && end == word.data() + word.size();
    }

    bool next(double& value) {
        std::string word;
        if (!next(word)) return false;
        char* end = nullptr;
        value = std::strtod(word.c_str(), &end);
        return !word.empty() && end == word.c_str() + word.size();
    }

  private:
    std::string_view rest_;
};

// Replaces the first occurrence only. A text without the field comes back unchanged, so a wording
// may leave it out.
std::string fill(std::string text, std::string_view field, const std::string& value) {
    const size_t at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}

std::string base64(std::span<const std::uint8_t> bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t a = bytes[i];
        // Bytes missing from the last group count as zero and their characters become '='. A
        // single byte 0xFF makes the triple 0xFF0000, whose first two indices are 63 and 48,
        // giving "/w==".
        const std::uint32_t b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        out += alphabet[(triple >> 18) & 63];
        out += alphabet[(triple >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(triple >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[triple & 63] : '=';
    }
    return out;
}

// A board entry's run or player id goes into a path: only the characters the server's ids use.
bool safeId(std::string_view id) {
    // Excluding '/', '?' and '.' keeps the id within one path segment. Excluding blanks also keeps
    // a ticket id a single word in the saved lists, which are split at white space.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// Seconds since the epoch, the scale on which ticket expiry and the age of kept answers are
// measured; these must still make sense after a restart.
double systemWallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// For waits within one run only: it does not jump when the system time is changed, and its values
// mean nothing after a restart.
double systemSteadyClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Answers that mean "try again later": none at all, the server's own trouble, or too many asks.
bool retryLater(int status) {
    return status == 0 || status == 429 || status >= 500;
}

} // namespace

OnlineGamesService::OnlineGamesService(Config config, std::unique_ptr<HttpClient> http)
    : config_(std::move(config)), http_(std::move(http)),
      root_("OnlineGamesService", [this] { everyFrame(); }) {
    // The config may bring its own clocks; the system's fill in only where it brings none.
    if (!config_.wallClock) config_.wallClock = systemWallClock;
    if (!config_.steadyClock) config_.steadyClock = systemSteadyClock;
    Store& store = Store::active();
    // A token is good only on the server that gave it: another server starts afresh (the queued
    // runs and tickets were that server's too).
    if (store.getString(serverKey) != config_.url && store.hasKey(tokenKey)) {
        // The server key is not written here: signUp stores the new address together with the new
        // token.
        store.writeAtomically([&] {
            store.deleteKey(tokenKey);
            store.deleteKey(ticketsKey);
            store.deleteKey(queueKey);
            store.deleteKey(achievementsKey);
            for (const char* period : {"all", "week", "today"})
                store.deleteKey(std::string(boardKeyPrefix) + period);
        });
    }
    signedIn_ = !token().empty();
    Log::info("games service: online at " + config_.url + (signedIn_ ? " (signed in)" : ""));
    // Creates the per-frame object now. Otherwise everyFrame would not run until a screen first
    // asked for the canvas.
    root_.ensure();
}

OnlineGamesService::~OnlineGamesService() {
    // On the way out (no frame waits any more) a run handed in at the very end, or the sign-up
    // and tickets asked for just before, are given a moment rather than left for the next start.
    const double until = systemSteadyClock() + 3.0;
    // Waits at most three seconds and stops early once nothing is outstanding. An answer lowers
    // the count and the calls below may raise it again, so several queued runs can go out one
    // after another. The system clock is read directly because a clock from the config that stood
    // still would never end the wait.
    while (outstanding_ > 0 && systemSteadyClock() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        http_->poll();
        if (outstanding_ == 0) { // the tickets and the next queued run, while there is time
            topUpTickets();
            sendQueue();
        }
    }
    screenShown_.clear();
}

std::string OnlineGamesService::token() const {
    return Store::active().getString(tokenKey);
}

// Adds the token if one is held, counts the request as outstanding and runs noteAnswer before
// `done`. A callback therefore sees the state already updated: after a 401 signedIn_ is false by
// the time it runs. The callback holds `this`, so it must not run once the service is gone.
void OnlineGamesService::ask(std::string method, const std::string& path, std::string body,
                             HttpClient::Done done) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = config_.url + path;
    request.headers.emplace_back("Content-Type", "application/json");
    const std::string held = token();
    if (!held.empty()) request.headers.emplace_back("Authorization", "Bearer " + held);
    request.body = std::move(body);
    // Counted before sending, so that an answer delivered within send itself could not take the
    // count below zero.
    ++outstanding_;
    http_->send(std::move(request), [this, done = std::move(done)](HttpResponse response) {
        --outstanding_;
        noteAnswer(response);
        done(std::move(response));
    });
}

void OnlineGamesService::noteAnswer(const HttpResponse& response) {
    if (retryLater(response.status)) {
        // Several asks of one attempt that fail together count as one failure.
        if (config_.steadyClock() >= retryAt_) ++failures_;
        // The wait doubles with each counted failure: 2 s after the first, 4 s after the second,
        // 256 s after the eighth, and from the ninth on (512 s) it is held at 300 s.
        retryAt_ = config_.steadyClock() + std::min(longestBackoff, std::pow(2.0, std::min(failures_, 12)));
        if (reachable_)
            Log::warning("games service: the server did not answer (" +
                         (response.status ? "status " + std::to_string(response.status) : response.error) +
                         "); trying again later");
        // Only status 0, no answer at all, marks the server unreachable; a 429 or 5xx leaves the
        // flag as it was. As the warning above needs the flag set, a run of unanswered requests
        // logs it once. The screens choose their offline wording by the same flag.
        reachable_ = response.status != 0 ? reachable_ : false;
        return;
    }
    if (!reachable_) Log::info("games service: the server answers again");
    reachable_ = true;
    // Refusals such as 400 or 404 get here too: the server is up, so the back-off ends, and
    // judging the answer is left to the request's own callback.
    failures_ = 0;
    retryAt_ = 0;
    if (response.status == 401 && !token().empty()) {
        // The token was moved to another device or the board forgot us: sign up afresh.
        Log::warning("games service: the server no longer knows this player; signing up again");
        // Only the token goes. Tickets and queued runs stay in the store and are taken up again
        // after the next sign-up.
        Store::active().deleteKey(tokenKey);
        signedIn_ = false;
    }
}

void OnlineGamesService::answerLater(bool success, Completion done) {
    // Completions are not run inside the call that asked for them; everyFrame delivers them from
    // this list. An empty one is dropped here, so the delivery loop need not test for it.
    if (done) answers_.emplace_back(success, std::move(done));
}

void OnlineGamesService::authenticate(Completion done) {
    if (signedIn_) return answerLater(true, std::move(done));
    if (done) waitingForSignIn_.push_back(std::move(done));
    // Does nothing if a sign-up is already under way, so several callers share one request and
    // wait in the same list. Unlike the attempt in everyFrame, this one does not wait for the
    // back-off to end.
    signUp();
}

void OnlineGamesService::signUp() {
    if (signingUp_ || signedIn_) return;
    signingUp_ = true;
    ask("POST", "/v1/players", "{}", [this](HttpResponse response) {
        signingUp_ = false;
        const json body = parse(response.body);
        const std::string newToken = textOf(body, "token");
        // Both the 201 and a token are required. A body that is not JSON parses to a discarded
        // value, from which textOf reads an empty string.
        const bool ok = response.status == 201 && !newToken.empty();
        if (ok) {
            Store& store = Store::active();
            // Token and address are written in one step because the constructor compares the
            // address to decide whether the token still holds; a new token beside an old address
            // would be thrown away at the next start.
            store.writeAtomically([&] {
                store.setString(tokenKey, newToken);
                store.setString(serverKey, config_.url);
            });
            signedIn_ = true;
            Log::info("games service: signed in as a new player (" + textOf(body, "player") + ")");
        } else {
            Log::warning("games service: sign-in failed (" +
                         (response.status ? "status " + std::to_string(response.status) : response.error) +
                         ")");
        }
        // The waiting callers hear the outcome of this one attempt. After a failure everyFrame
        // goes on trying, but these callers are not told again.
        for (Completion& done : waitingForSignIn_)
            answerLater(ok, std::move(done));
        waitingForSignIn_.clear();
    });
}

// Achievements and scores count on the server only from verified runs: a report is noted by the
// runs themselves, so it succeeds while signed in and sends nothing.
void OnlineGamesService::reportProgress(std::string_view, double, Completion done) {
    answerLater(signedIn_, std::move(done));
}

void OnlineGamesService::reportScore(std::int64_t, std::string_view, Completion done) {
    answerLater(signedIn_, std::move(done));
}

std::vector<OnlineGamesService::Ticket> OnlineGamesService::tickets() const {
    std::vector<Ticket> out;
    const std::string text = Store::active().getString(ticketsKey);
    Words lines(text);
    Ticket t;
    // Reads three words per ticket in the order saveTickets writes them. The one `t` can be reused
    // because a round that reaches push_back has overwritten all three fields.
    while (lines.next(t.id) && lines.next(t.seed) && lines.next(t.expiresAt))
        out.push_back(t);
    return out;
}

void OnlineGamesService::saveTickets(const std::vector<Ticket>& held) {
    std::string text;
    // One line per ticket with id, seed and expiry, such as "abc 7 1700000000". The expiry is cut
    // to whole seconds, so a ticket may count as expired up to a second early.
    for (const Ticket& t : held)
        text += t.id + ' ' + std::to_string(t.seed) + ' ' +
                std::to_string(static_cast<std::int64_t>(t.expiresAt)) + '\n';
    Store::active().setString(ticketsKey, text);
}

std::vector<OnlineGamesService::QueuedRun> OnlineGamesService::queue() const {
    std::vector<QueuedRun> out;
    const std::string text = Store::active().getString(queueKey);
    Words lines(text);
    QueuedRun run;
    // The order must match saveQueue. The replay is stored as base64, whose alphabet has no white
    // space, so it reads back as one word.
    while (lines.next(run.ticket) && lines.next(run.score) && lines.next(run.replay))
        out.push_back(run);
    return out;
}

void OnlineGamesService::saveQueue(const std::vector<QueuedRun>& runs) {
    std::string text;
    for (const QueuedRun& run : runs)
        text += run.ticket + ' ' + std::to_string(run.score) + ' ' + run.replay + '\n';
    Store::active().setString(queueKey, text);
}

// Expired tickets are counted too, until topUpTickets removes them.
size_t OnlineGamesService::ticketsHeld() const {
    return tickets().size();
}

size_t OnlineGamesService::runsWaiting() const {
    return queue().size();
}

std::optional<GamesService::RunTicket> OnlineGamesService::nextRunTicket() const {
    const double now = config_.wallClock();
    // Takes the first ticket with more than a minute left, so that one about to expire is not
    // handed out. It stays in the list until runFinished removes it, so two calls without a
    // finished run in between can return the same ticket.
    for (const Ticket& t : tickets())
        if (t.expiresAt > now + 60.0) return RunTicket{t.id, t.seed};
    return std::nullopt;
}

void OnlineGamesService::runFinished(const RunTicket& ticket, std::int64_t score,
                                     std::span<const std::uint8_t> replay) {
    std::vector<Ticket> held = tickets();
    // Finding nothing to erase is no error: the ticket may have expired and been dropped by
    // topUpTickets during the run, and the run is queued all the same.
    std::erase_if(held, [&](const Ticket& t) { return t.id == ticket.id; });
    std::vector<QueuedRun> runs = queue();
    // A second report for a ticket whose run is still queued is ignored. Nothing has been saved at
    // this point, so returning leaves the store untouched.
    if (std::any_of(runs.begin(), runs.end(), [&](const QueuedRun& r) { return r.ticket == ticket.id; }))
        return;
    runs.push_back({ticket.id, score, base64(replay)});
    // The ticket is used up and the run queued in one step: a kill leaves one or the other.
    Store& store = Store::active();
    store.writeAtomically([&] {
        saveTickets(held);
        saveQueue(runs);
    });
    Log::info("games service: run of " + std::to_string(score) + " queued for the board (" +
              std::to_string(runs.size()) + " waiting)");
    // Returns without sending when signed out, backing off or already sending; the run then waits
    // for a later everyFrame.
    sendQueue();
}

void OnlineGamesService::topUpTickets() {
    // This is called every frame, so toppingUp_ keeps it to one request at a time; a second one
    // would ask for the same gap again.
    if (!signedIn_ || toppingUp_ || config_.steadyClock() < retryAt_) return;
    std::vector<Ticket> held = tickets();
    const double now = config_.wallClock();
    const size_t before = held.size();
    // Expired tickets go first so that they do not count towards the stock: with 5 wanted and 4
    // held, 2 of them expired, 3 are asked for.
    std::erase_if(held, [&](const Ticket& t) { return t.expiresAt <= now; });
    if (held.size() != before) saveTickets(held);
    if (static_cast<int>(held.size()) >= config_.ticketsAhead) return;
    toppingUp_ = true;
    const int count = config_.ticketsAhead - static_cast<int>(held.size());
    ask("POST", "/v1/tickets", json{{"count", count}}.dump(), [this](HttpResponse response) {
        toppingUp_ = false;
        const json body = parse(response.body);
        // On a 429 the minute set here replaces the back-off that noteAnswer chose just before.
        // retryAt_ is shared, so sending runs waits as well.
        if (response.status != 201 || !body.is_object() || !member(body, "tickets").is_array()) {
            // Holding as many as the server allows already: the held ones will do.
            if (response.status == 429) retryAt_ = config_.steadyClock() + 60.0;
            return;
        }
        // Read again, not reused from before the request: a run finished in the meantime has used
        // up its ticket, and the older list would bring it back.
        std::vector<Ticket> held = tickets();
        for (const json& t : member(body, "tickets")) {
            // The server's times are milliseconds since the epoch.
            Ticket ticket{textOf(t, "ticket"), seedOf(t), numberOf(t, "expires_at") / 1000.0};
            // An entry without a proper seed is dropped instead of being held with seedOf's
            // fallback of 0. A missing expiry reads as 0, long past, so the next top-up removes
            // that ticket.
            if (safeId(ticket.id) && member(t, "seed").is_number_unsigned())
                held.push_back(std::move(ticket));
        }
        // Kept for good at once: the server counts them as held until they expire, so tickets lost
        // with a closed tab or a kill would leave the player short of tickets for days.
        Store::active().writeAtomically([&] { saveTickets(held); });
    });
}

void OnlineGamesService::sendQueue() {
    if (!signedIn_ || sending_ || config_.steadyClock() < retryAt_) return;
    const std::vector<QueuedRun> runs = queue();
    if (runs.empty()) return;
    sending_ = true;
    // Runs go out one at a time, oldest first. The next follows on a later call, once the callback
    // has cleared sending_.
    const QueuedRun run = runs.front();
    // The JSON library turns a list of pairs that each begin with a string into an object.
    const json body = {{"ticket", run.ticket}, {"score", run.score}, {"replay", run.replay}};
    ask("POST", "/v1/runs?wait=0", body.dump(), [this, ticket = run.ticket](HttpResponse response) {
        sending_ = false;
        // After a 401 noteAnswer has already dropped the token, so the run stays queued until a
        // new sign-up succeeds.
        if (retryLater(response.status) || response.status == 401) return; // kept for later
        // Taken (queued or verified there) or refused for good: either way it leaves the queue.
        const json answer = parse(response.body);
        if (response.status >= 400)
            Log::warning("games service: the server refused a run: " + textOf(answer, "error"));
        else
            Log::info("games service: a run was handed in (" + std::to_string(response.status) + ")");
        // The queue is read afresh and the run removed by its ticket, not by its place or from the
        // copy taken before sending, because runFinished may have added runs while the request was
        // under way.
        std::vector<QueuedRun> left = queue();
        std::erase_if(left, [&](const QueuedRun& r) { return r.ticket == ticket; });
        saveQueue(left);
        // Comes after the queue is saved, so the redrawn screen shows the new number of waiting
        // runs.
        if (screenShown_ == "leaderboard") fetchBoard(period_);
    });
}

void OnlineGamesService::everyFrame() {
    // Polled first, so that completions queued by arriving answers are delivered in this same
    // frame and the sends below act on the latest state.
    http_->poll();
    std::vector<std::pair<bool, Completion>> due;
    // Swapped out before the loop because a completion may call the service again and append to
    // answers_, which would invalidate the iteration. Such additions wait for the next frame.
    due.swap(answers_);
    for (auto& [success, done] : due)
        done(success);
    if (!signedIn_ && config_.steadyClock() >= retryAt_) signUp();
    topUpTickets();
    sendQueue();
}

// ---- The screens

void OnlineGamesService::fetchBoard(const std::string& period) {
    if (!signedIn_ || config_.leaderboardId.empty()) return;
    const std::string path = "/v1/boards/" + config_.leaderboardId + "?period=" + period +
                             "&top=" + std::to_string(boardTop) + "&around=1";
    ask("GET", path, {}, [this, period](HttpResponse response) {
        // Only a good answer replaces the kept board, so an earlier one stays available offline.
        // The time is stored beside it for ageText.
        if (response.status == 200 && parse(response.body).is_object()) {
            const json kept = {{"at", config_.wallClock()}, {"board", parse(response.body)}};
            Store::active().setString(std::string(boardKeyPrefix) + period, kept.dump());
        }
        // Redraws after a failure too, so that the status line can change to the offline wording.
        // An answer for another tab is stored but not drawn.
        if (screenShown_ == "leaderboard" && period == period_) drawLeaderboard();
    });
}

void OnlineGamesService::fetchAchievements() {
    if (!signedIn_) return;
    ask("GET", "/v1/me/achievements", {}, [this](HttpResponse response) {
        if (response.status == 200 && parse(response.body).is_object()) {
            // The answer is wrapped whole under "achievements" and carries a member of that name
            // itself, which is why drawAchievements looks two levels down.
            const json kept = {{"at", config_.wallClock()}, {"achievements", parse(response.body)}};
            Store::active().setString(achievementsKey, kept.dump());
        }
        if (screenShown_ == "achievements") drawAchievements();
    });
}

void OnlineGamesService::watchRun(const std::string& run) {
    if (!safeId(run)) return;
    ask("GET", "/v1/runs/" + run + "/replay", {}, [this](HttpResponse response) {
        if (response.status != 200 || response.body.empty()) {
            Log::warning("games service: cannot fetch the run to watch");
            return;
        }
        // With no player set there is nothing to hand the run to, so the screen stays open.
        if (!replayPlayer_) return;
        localOverlay::close(screen_);
        // Cleared so that a board answer still on its way does not open the leaderboard again over
        // the replay.
        screenShown_.clear();
        replayPlayer_(std::vector<std::uint8_t>(response.body.begin(), response.body.end()));
    });
}

std::string OnlineGamesService::ageText(double fetchedAt) const {
    // A clock set back since the fetch would give a negative age; it counts as 0.
    const double seconds = std::max(0.0, config_.wallClock() - fetchedAt);
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    // Rounds down to the largest fitting unit: 59 s gives 0 minutes, 5400 s gives 1 hour and 90000
    // s gives 1 day.
    if (seconds < 3600) return fill(texts_.minutes, "{n}", whole(std::floor(seconds / 60)));
    if (seconds < 86400) return fill(texts_.hours, "{n}", whole(std::floor(seconds / 3600)));
    return fill(texts_.days, "{n}", whole(std::floor(seconds / 86400)));
}

GameObject* OnlineGamesService::openScreen(std::string name, std::string title, float height) {
    // Only one screen is open at a time, and redrawing means building it anew: the old one is
    // closed first. Returns the card to fill, or null when no engine is running.
    localOverlay::close(screen_);
    GameObject* canvas = root_.canvas();
    if (!canvas) return nullptr;
    GameObject& screen = localOverlay::screen(*canvas, std::move(name));
    GameObject& card = localOverlay::card(screen, "Card", {0.f, 0.f}, {cardWidth, height}).gameObject();
    // Positions count from the middle of the card: at height 1400 the title sits at y = 610 and
    // the close button at -600.
    localOverlay::label(card, "Title", std::move(title), {0.f, height * 0.5f - 90.f}, {rowWidth, 110.f},
                        72.f);
    Button& close =
        localOverlay::button(card, "Close", texts_.close, {0.f, -height * 0.5f + 100.f}, {420.f, 130.f});
    close.onClick.add(&close, [this] {
        localOverlay::close(screen_);
        screenShown_.clear();
    });
    screen_ = Ref<GameObject>(&screen);
    return &card;
}

void OnlineGamesService::showLeaderboardUI() {
    screenShown_ = "leaderboard";
    // Draws the kept board at once; the fetch then redraws when its answer comes. While signed out
    // the fetch does nothing and this first drawing stands.
    drawLeaderboard();
    fetchBoard(period_);
}

void OnlineGamesService::drawLeaderboard() {
    const float height = 1400.f;
    GameObject* card = openScreen("Leaderboard", texts_.leaderboard, height);
    if (!card) return;
    const float top = height * 0.5f;

    // The tabs: the one shown is the accent colour.
    const std::pair<const char*, const std::string*> tabs[] = {
        {"all", &texts_.allTime}, {"week", &texts_.week}, {"today", &texts_.today}};
    // The tabs centre on x = -290, 0 and 290; at 270 wide that leaves gaps of 20.
    for (int i = 0; i < 3; ++i) {
        const std::string period = tabs[i].first;
        Button& tab =
            localOverlay::button(*card, "Tab-" + period, *tabs[i].second,
                                 {-290.f + 290.f * static_cast<float>(i), top - 210.f}, {270.f, 100.f});
        if (period == period_) {
            if (auto* image = tab.gameObject().getComponent<Image>())
                image->color = localOverlay::accentColour;
        }
        tab.onClick.add(&tab, [this, period] {
            period_ = period;
            drawLeaderboard();
            fetchBoard(period);
        });
    }

    // With nothing kept for this period the board ends up null, and the status line says loading,
    // or offline with "?" for the age.
    const json kept = parse(Store::active().getString(std::string(boardKeyPrefix) + period_));
    const json board = kept.is_object() ? member(kept, "board") : json();
    std::string status;
    if (!board.is_object())
        status = reachable_ ? texts_.loading : fill(texts_.offline, "{age}", "?");
    else
        status = fill(reachable_ ? texts_.updated : texts_.offline, "{age}", ageText(numberOf(kept, "at")));
    const size_t waiting = runsWaiting();
    if (waiting > 0) status += "  ·  " + fill(texts_.waiting, "{n}", std::to_string(waiting));
    localOverlay::label(*card, "Status", status, {0.f, top - 300.f}, {rowWidth, 50.f}, 34.f,
                        localOverlay::quietTextColour);

    GameObject& rows = localOverlay::element(*card, "Rows", {0.f, 0.f}, {rowWidth, height});
    // The player's own id as the server gave it, used to highlight the matching row; empty when
    // the answer has none, and then no row is marked.
    const std::string me =
        board.is_object() && member(board, "me").is_object() ? textOf(member(board, "me"), "player") : "";
    int index = 0;
    if (board.is_object() && member(board, "top").is_array()) {
        for (const json& entry : member(board, "top")) {
            // Holds even if the server sends more places than were asked for.
            if (index >= boardTop) break;
            // Row centres step down by the row height: 278 for the first, 194 for the second.
            const float y = top - 380.f - rowHeight * (static_cast<float>(index) + 0.5f);
            const std::string player = textOf(entry, "player");
            GameObject& row =
                localOverlay::element(rows, "Row" + std::to_string(index), {0.f, y}, {rowWidth, rowHeight});
            if (!me.empty() && player == me)
                localOverlay::box(row, "Me", {0.f, 0.f}, {rowWidth + 20.f, rowHeight - 6.f}, highlightColour,
                                  16.f)
                    .raycastTarget = false;
            const auto rank = static_cast<long long>(numberOf(entry, "rank"));
            localOverlay::label(row, "Rank", std::to_string(rank), {-390.f, 0.f}, {80.f, rowHeight}, 40.f,
                                localOverlay::quietTextColour, TextAlign::right);
            localOverlay::label(row, "Name", textOf(entry, "name"), {-140.f, 0.f}, {380.f, rowHeight}, 40.f,
                                localOverlay::textColour, TextAlign::left);
            localOverlay::label(row, "Score", formatN0(static_cast<long long>(numberOf(entry, "score"))),
                                {150.f, 0.f}, {200.f, rowHeight}, 40.f, localOverlay::accentColour,
                                TextAlign::right);
            const std::string run = textOf(entry, "run");
            // An entry whose run id fails the check keeps its row but gets no watch button, as
            // watchRun would refuse the id anyway.
            if (safeId(run)) {
                Button& watch =
                    localOverlay::button(row, "Watch", texts_.watch, {350.f, 0.f}, {160.f, rowHeight - 16.f});
                watch.onClick.add(&watch, [this, run] { watchRun(run); });
            }
            ++index;
        }
    }
    // Said only when a board is there but has no rows; with no board the status line already tells
    // why.
    if (index == 0 && board.is_object())
        localOverlay::label(*card, "Empty", texts_.noScores, {0.f, 0.f}, {rowWidth, 80.f}, 44.f,
                            localOverlay::quietTextColour);
    if (board.is_object() && member(board, "me").is_object()) {
        const std::string mine =
            fill(fill(texts_.yourRank, "{n}",
                      std::to_string(static_cast<long long>(numberOf(member(board, "me"), "rank")))),
                 "{m}", std::to_string(static_cast<long long>(numberOf(board, "players"))));
        localOverlay::label(*card, "MyRank", mine, {0.f, -top + 230.f}, {rowWidth, 60.f}, 44.f,
                            localOverlay::accentColour);
    }
}

void OnlineGamesService::showAchievementsUI() {
    screenShown_ = "achievements";
    drawAchievements();
    fetchAchievements();
}

void OnlineGamesService::drawAchievements() {
    const json kept = parse(Store::active().getString(achievementsKey));
    // Stays empty when no answer is kept, so the screen then lists the configured achievements as
    // locked.
    std::vector<std::string> unlocked;
    if (kept.is_object() && member(kept, "achievements").is_object() &&
        member(member(kept, "achievements"), "achievements").is_array())
        for (const json& a : member(member(kept, "achievements"), "achievements"))
            unlocked.push_back(textOf(a, "id"));
    const auto& ids = config_.achievementIds;
    // The rows share 1100 units: up to 13 achievements get the full 84 each, while 20 get 55. The
    // lower bound of 1 avoids dividing by zero when none are configured.
    const float listRow = std::min(84.f, 1100.f / static_cast<float>(std::max<size_t>(ids.size(), 1)));
    const float height = 1500.f;
    GameObject* card = openScreen("Achievements", texts_.achievements, height);
    if (!card) return;
    const float top = height * 0.5f;
    // Counts configured ids found in the answer, not the answer's length, so an id the config does
    // not know cannot lift the count above the total.
    const auto count = std::count_if(ids.begin(), ids.end(), [&](const std::string& id) {
        return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
    });
    std::string status =
        fill(fill(texts_.unlocked, "{n}", std::to_string(count)), "{m}", std::to_string(ids.size()));
    if (kept.is_object() && !reachable_)
        status += "  ·  " + fill(texts_.offline, "{age}", ageText(numberOf(kept, "at")));
    localOverlay::label(*card, "Status", status, {0.f, top - 180.f}, {rowWidth, 50.f}, 36.f,
                        localOverlay::quietTextColour);
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool done = std::find(unlocked.begin(), unlocked.end(), ids[i]) != unlocked.end();
        auto it = achievementTitles_.find(ids[i]);
        // An achievement with no title, or an empty one, is shown by its id.
        const std::string& title = it == achievementTitles_.end() || it->second.empty() ? ids[i] : it->second;
        const float y = top - 260.f - listRow * (static_cast<float>(i) + 0.5f);
        GameObject& row = localOverlay::element(*card, ids[i], {0.f, y}, {rowWidth, listRow});
        // The text shrinks with the row: 55 % of its height but at most 40, so a row of 84 gets 40
        // and a row of 55 about 30.
        localOverlay::label(row, "Name", title, {-40.f, 0.f}, {rowWidth - 80.f, listRow},
                            std::min(40.f, listRow * 0.55f),
                            done ? localOverlay::textColour : localOverlay::quietTextColour, TextAlign::left);
        if (done) {
            Image& tick = localOverlay::box(row, "Tick", {rowWidth * 0.5f - 30.f, 0.f},
                                            glm::vec2(listRow * 0.55f), localOverlay::accentColour);
            tick.sprite.shape = SpriteShape::icon;
            tick.sprite.icon = tickIcon;
            tick.raycastTarget = false;
        }
    }
}

} // namespace platform
