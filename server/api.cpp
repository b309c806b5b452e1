/*
 * Serves the game's HTTP interface, mostly as JSON, on top of a store. install() binds paths to
 * member functions, and apart from the health check each bound request runs through handle(),
 * which applies the rate limits, resolves the token to a player, parses the body and calls the
 * route with a Context. A route answers through the Context or throws a Refusal, which handle()
 * turns into an error reply and a log line. A run is submitted against a ticket issued earlier,
 * and the route then polls the store for the verdict.
 */
#include "server/api.hpp"

#include "server/secrets.hpp"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

namespace server {

using json = nlohmann::json;

// A refusal: thrown by a route, answered by handle().
struct Refusal {
    int status;
    std::string error;
    std::string detail;
};

// Lives on handle()'s stack for one request, so references into it, such as signedIn()'s player,
// must not outlive the route. Without a token player stays empty, and body stays null unless the
// method is POST or PUT.
struct Api::Context {
    const httplib::Request& req;
    httplib::Response& res;
    std::string address;
    std::optional<Player> player;
    json body;

    const Player& signedIn() const {
        if (!player)
            throw Refusal{401, "unauthorized", "this needs a player's token (Authorization: Bearer ...)"};
        return *player;
    }
    void reply(int status, const json& value) {
        res.status = status;
        res.set_content(value.dump(), "application/json");
    }
};

namespace {

// What a client wrote (a path, a forwarded address) goes into the log with anything that could
// break or forge a log line escaped, and cut short.
std::string loggable(const std::string& text) {
    std::string out;
    for (char ch : text.substr(0, 200)) {
        // char may be signed: without this cast a byte from 0x80 up could turn negative, and c >>
        // 4 would index outside digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c >= 0x80) {
            static constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            // High half first: a newline, 0x0a, gives digits 0 and 10 and is logged as \x0a.
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Gives an empty string when the header is absent, uses another scheme or has nothing after the
// prefix. handle() takes that as a request without a player, not as an error.
std::string bearer(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    if (header.size() > 7 && header.compare(0, 7, "Bearer ") == 0) return header.substr(7);
    return {};
}

json entryJson(const BoardEntry& e) {
    return {{"rank", e.rank}, {"player", e.player}, {"name", e.name}, {"score", e.score}, {"run", e.run}};
}

// An absent parameter gives the fallback, malformed text is refused, and a number out of range is
// pulled to the nearest limit: with 0 and 100, 500 gives 100 and -3 gives 0. low must not exceed
// high, as std::clamp requires.
int intParam(const httplib::Request& req, const char* name, int fallback, int low, int high) {
    if (!req.has_param(name)) return fallback;
    const std::string v = req.get_param_value(name);
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so 12x leaves end on the x. An empty
    // value leaves end on the terminator and needs its own test.
    if (v.empty() || *end) throw Refusal{400, "bad_parameter", std::string(name) + " must be a whole number"};
    return static_cast<int>(std::clamp<long>(n, low, high));
}

const json& field(const json& body, const char* name, json::value_t type) {
    auto it = body.find(name);
    // The parser stores non-negative whole numbers as number_unsigned, so comparing types exactly
    // would refuse a score of 5; is_number_integer() accepts both kinds. 5.0 is a float and is
    // refused.
    const bool numberWanted = type == json::value_t::number_integer;
    if (it == body.end() || (numberWanted ? !it->is_number_integer() : it->type() != type))
        throw Refusal{400, "bad_request", std::string("'") + name + "' is missing or of the wrong type"};
    return *it;
}

} // namespace

Api::Api(Store& store, const Options& options)
    : store_(store), options_(options), byAddress_(options.addressRate, options.addressRate * 4),
      byPlayer_(options.playerRate, options.playerRate * 4), signUps_(options.signUpRate, 10) {}

// The order of steps matters: the address limit comes before the token lookup, so requests with
// bad tokens are limited too, and the player limit needs the player that lookup finds. The route
// runs last, inside the try, so its refusals and standard exceptions are answered here.
void Api::handle(const httplib::Request& req, httplib::Response& res, void (Api::*route)(Context&)) {
    Context c{req, res, req.remote_addr, std::nullopt, nullptr};
    if (options_.behindProxy) {
        // The proxy appends the client's address last; anything before it the client wrote itself.
        const std::string forwarded = req.get_header_value("X-Forwarded-For");
        if (!forwarded.empty()) {
            const auto comma = forwarded.find_last_of(',');
            std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
            // If only spaces are left, find_first_not_of returns npos, the erase empties the
            // string and the connection's own address stays in use.
            last.erase(0, last.find_first_not_of(' '));
            if (!last.empty()) c.address = last;
        }
    }
    try {
        double wait = 0;
        const std::int64_t now = store_.now();
        // The wait is reported in seconds; adding 1 before the cast keeps it from being
        // understated, so 0.3 is given as 1 and 2.4 as 3.
        if (!byAddress_.allow(c.address, now, &wait))
            throw Refusal{429, "rate_limited",
                          "too many requests from this address; retry in " +
                              std::to_string(static_cast<int>(wait + 1)) + " s"};
        const std::string token = bearer(req);
        if (!token.empty()) {
            c.player = store_.authenticate(token);
            if (!c.player) throw Refusal{401, "unauthorized", "the token is not a player's"};
            if (!byPlayer_.allow(c.player->id, now, &wait))
                throw Refusal{429, "rate_limited",
                              "too many requests from this player; retry in " +
                                  std::to_string(static_cast<int>(wait + 1)) + " s"};
        }
        if (req.method == "POST" || req.method == "PUT") {
            if (req.body.empty())
                c.body = json::object();
            else {
                // The last argument turns exceptions off: malformed text yields a discarded value
                // and is refused here as bad_json. Arrays and bare values are refused too, since
                // routes look members up by name.
                c.body = json::parse(req.body, nullptr, false);
                if (c.body.is_discarded() || !c.body.is_object())
                    throw Refusal{400, "bad_json", "the body is not a JSON object"};
            }
        }
        (this->*route)(c);
    } catch (const Refusal& r) {
        if (r.status == 429) res.set_header("Retry-After", "1");
        c.reply(r.status, {{"error", r.error}, {"detail", r.detail}});
        std::fprintf(stderr, "hopline-server: refused %d %s %s from %s%s%s: %s\n", r.status,
                     loggable(req.method).c_str(), loggable(req.path).c_str(), loggable(c.address).c_str(),
                     c.player ? " player " : "", c.player ? c.player->id.c_str() : "", r.error.c_str());
    } catch (const json::exception& e) {
        // json::exception derives from std::exception, so this handler has to stand before the
        // general one, or a bad request would be answered with 503.
        c.reply(400, {{"error", "bad_request"}, {"detail", e.what()}});
        std::fprintf(stderr, "hopline-server: refused 400 %s %s from %s: bad_request\n",
                     loggable(req.method).c_str(), loggable(req.path).c_str(), loggable(c.address).c_str());
    } catch (const std::exception& e) {
        c.reply(503, {{"error", "unavailable"}, {"detail", "the server could not do this now; try again"}});
        std::fprintf(stderr, "hopline-server: failed %s %s from %s: %s\n", loggable(req.method).c_str(),
                     loggable(req.path).c_str(), loggable(c.address).c_str(), e.what());
    }
}

// The bound routes keep a pointer to this Api, so it must outlive the server's use of them.
void Api::install(httplib::Server& http) {
    using Route = void (Api::*)(Context&);
    auto bind = [this](Route route) {
        return
            [this, route](const httplib::Request& req, httplib::Response& res) { handle(req, res, route); };
    };
    http.Post("/v1/players", bind(&Api::signUp));
    http.Post("/v1/players/transfer", bind(&Api::transferIn));
    http.Get("/v1/me", bind(&Api::me));
    http.Put("/v1/me/name", bind(&Api::rename));
    http.Post("/v1/me/transfer", bind(&Api::transferOut));
    http.Get("/v1/me/achievements", bind(&Api::achievements));
    http.Post("/v1/tickets", bind(&Api::tickets));
    http.Post("/v1/runs", bind(&Api::submit));
    // The group in brackets becomes matches[1] in run(). The pattern must match the whole path, so
    // it does not take the /replay path below.
    http.Get(R"(/v1/runs/(r[0-9a-f]{1,40}))", bind(&Api::run));
    http.Get(R"(/v1/runs/(r[0-9a-f]{1,40})/replay)", bind(&Api::replay));
    http.Get(R"(/v1/boards/([A-Za-z0-9_.-]{1,64}))", bind(&Api::board));
    // Bypasses handle(), so it answers without a rate limit, a token or the store.
    http.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ok":true})", "application/json");
    });

    // The browser game calls from its own origin: answer the preflight and mark every answer.
    const std::vector<std::string> origins = options_.corsOrigins;
    http.set_pre_routing_handler([origins](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        // The origin must equal a listed one exactly, scheme and port included. Others get no CORS
        // headers, but the request still goes on to its route.
        if (!origin.empty() && std::find(origins.begin(), origins.end(), origin) != origins.end()) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
            if (req.method == "OPTIONS") {
                res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
                res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
                res.set_header("Access-Control-Max-Age", "600");
                res.status = 204;
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // What the library answers itself (no such path, a body over the limit) is JSON too.
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        // Answers written by handle() already have a body and must be kept; only those without one
        // are filled in.
        if (!res.body.empty()) return;
        std::string error = "error", detail = "the request was refused";
        if (res.status == 404)
            error = "not_found", detail = "no such path";
        else if (res.status == 413)
            error = "too_large", detail = "the request body is over the size limit";
        else if (res.status == 405)
            error = "method_not_allowed", detail = "that method is not served here";
        else if (res.status == 400)
            error = "bad_request", detail = "the request is malformed";
        res.set_content(json{{"error", error}, {"detail", detail}}.dump(), "application/json");
        if (res.status != 404)
            std::fprintf(stderr, "hopline-server: refused %d %s %s from %s: %s\n", res.status,
                         loggable(req.method).c_str(), loggable(req.path).c_str(),
                         loggable(req.remote_addr).c_str(), error.c_str());
    });
    // Catches what escapes handle(), for example an exception thrown while it writes an error
    // reply.
    http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 503;
        res.set_content(R"({"error":"unavailable","detail":"the server could not do this now; try again"})",
                        "application/json");
        std::fprintf(stderr, "hopline-server: failed %s %s\n", loggable(req.method).c_str(),
                     loggable(req.path).c_str());
    });
}

// ---------------------------------------------------------------- players

void Api::signUp(Context& c) {
    double wait = 0;
    if (!signUps_.allow(c.address, store_.now(), &wait))
        throw Refusal{429, "rate_limited", "too many new players from this address"};
    const NewPlayer p = store_.createPlayer();
    c.reply(201, {{"player", p.player.id}, {"token", p.token}, {"name", p.player.name + "#" + p.player.tag}});
}

void Api::me(Context& c) {
    const Player& p = c.signedIn();
    c.reply(200, {{"player", p.id},
                  {"name", p.name + "#" + p.tag},
                  {"verified_runs", p.verifiedRuns},
                  {"coins", p.coins}});
}

void Api::rename(Context& c) {
    const Player& p = c.signedIn();
    const std::string name = field(c.body, "name", json::value_t::string).get<std::string>();
    if (!store_.setName(p.id, name))
        throw Refusal{
            422, "bad_name",
            "a name is 3 to 16 letters or digits of any script, spaces, '-', '_' or '.', with no space at "
            "either end"};
    // p was loaded before the change and still holds the old name, so the reply takes the new one
    // from the request.
    c.reply(200, {{"player", p.id}, {"name", name + "#" + p.tag}});
}

void Api::transferOut(Context& c) {
    const Player& p = c.signedIn();
    // Minutes become milliseconds for the store and seconds for the client: 10 gives 600,000 and
    // 600.
    const auto ttl = static_cast<std::int64_t>(options_.transferCodeMinutes * 60'000);
    c.reply(201, {{"code", store_.createTransferCode(p.id, ttl)}, {"expires_in", ttl / 1000}});
}

void Api::transferIn(Context& c) {
    // The "transfer:" prefix gives these attempts their own key, so they do not use up the
    // address's sign-ups.
    double wait = 0;
    // Codes are guessed one request at a time: the sign-up limit holds guessing to a crawl.
    if (!signUps_.allow("transfer:" + c.address, store_.now(), &wait))
        throw Refusal{429, "rate_limited", "too many transfer attempts from this address"};
    const std::string code = field(c.body, "code", json::value_t::string).get<std::string>();
    if (code.size() > 64) throw Refusal{400, "bad_request", "that is not a transfer code"};
    const auto p = store_.redeemTransferCode(code);
    if (!p) throw Refusal{404, "unknown_code", "the code is wrong, used or expired"};
    c.reply(200,
            {{"player", p->player.id}, {"token", p->token}, {"name", p->player.name + "#" + p->player.tag}});
}

void Api::achievements(Context& c) {
    const Player& p = c.signedIn();
    json list = json::array();
    for (const Achievement& a : store_.achievements(p.id))
        list.push_back({{"id", a.id}, {"run", a.run}, {"unlocked_at", a.at}});
    c.reply(200, {{"achievements", list}});
}

// ---------------------------------------------------------------- runs

void Api::tickets(Context& c) {
    const Player& p = c.signedIn();
    int wanted = 1;
    if (auto it = c.body.find("count"); it != c.body.end()) {
        if (!it->is_number_integer()) throw Refusal{400, "bad_request", "'count' must be a whole number"};
        // Clamped as a 64-bit value before the cast to int: with ticketsAhead at 20, a count of
        // 5,000,000,000 gives 20 and -5 gives 0.
        wanted =
            static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, options_.ticketsAhead));
    }
    const auto ttl = static_cast<std::int64_t>(options_.ticketTtlHours * 3'600'000);
    json list = json::array();
    for (const Ticket& t : store_.issueTickets(p.id, wanted, options_.ticketsAhead, ttl))
        list.push_back(
            {{"ticket", t.id}, {"seed", t.seed}, {"issued_at", t.issuedAt}, {"expires_at", t.expiresAt}});
    // Getting fewer tickets than asked for is a success; only none at all is refused, and a count
    // of 0 is exempt.
    if (list.empty() && wanted > 0)
        throw Refusal{429, "too_many_tickets",
                      "this player already holds " + std::to_string(options_.ticketsAhead) +
                          " unused tickets"};
    c.reply(201, {{"tickets", list}});
}

namespace {

// A state that is neither verified nor rejected counts as still in progress and gives 202.
int statusOf(const RunStatus& s) {
    if (s.state == "verified") return 200;
    if (s.state == "rejected") return 422;
    return 202;
}

// A rejected run uses the same error and detail members as a refusal, so a client can read both
// alike.
json runJson(const RunStatus& s) {
    if (s.state == "rejected")
        return {{"run", s.id}, {"status", "rejected"}, {"error", s.reason}, {"detail", s.detail}};
    json out = {{"run", s.id}, {"status", s.state == "verified" ? "verified" : "queued"}};
    if (s.state == "verified") {
        out["score"] = s.score;
        out["coins"] = s.coins;
    }
    return out;
}

} // namespace

// Checks the size, hands the decoded replay to the store with its ticket, then waits for a verdict
// as long as the wait parameter allows. If that runs out the reply is 202, and the client can ask
// run() later.
void Api::submit(Context& c) {
    const Player& p = c.signedIn();
    const std::string ticket = field(c.body, "ticket", json::value_t::string).get<std::string>();
    const std::int64_t score = field(c.body, "score", json::value_t::number_integer).get<std::int64_t>();
    const std::string& encoded = field(c.body, "replay", json::value_t::string).get_ref<const std::string&>();
    // Checked first so that a far too long text is not decoded at all. Four base64 characters
    // carry three bytes, and padding can overstate the size by two: 1000 bytes encode to 1336
    // characters, computed as 1002, which a limit of 1000 lets pass. The exact check follows the
    // decoding.
    if (encoded.size() / 4 * 3 > options_.maxReplayBytes + 2)
        throw Refusal{413, "replay_too_large",
                      "a replay is at most " + std::to_string(options_.maxReplayBytes / 1024) + " KiB"};
    const auto replay = base64Decode(encoded);
    if (!replay) throw Refusal{400, "bad_replay", "'replay' is not base64"};
    if (replay->size() > options_.maxReplayBytes)
        throw Refusal{413, "replay_too_large",
                      "a replay is at most " + std::to_string(options_.maxReplayBytes / 1024) + " KiB"};
    const SubmitResult result = store_.submitRun(p.id, ticket, score, *replay);
    switch (result.error) {
    case SubmitError::unknownTicket:
        throw Refusal{404, "unknown_ticket", "no ticket " + ticket};
    case SubmitError::notYourTicket:
        throw Refusal{403, "not_your_ticket", "the ticket was issued to another player"};
    case SubmitError::ticketUsed:
        throw Refusal{409, "ticket_used", "the ticket has been used for a run already"};
    case SubmitError::ticketExpired:
        throw Refusal{410, "ticket_expired", "the ticket has expired"};
    case SubmitError::none:
        break;
    }
    // Text that is not a number reads as 0, and the clamp raises a negative wait to 0 and caps a
    // long one.
    const double waitSeconds = c.req.has_param("wait")
                                   ? std::clamp(std::strtod(c.req.get_param_value("wait").c_str(), nullptr),
                                                0.0, options_.submitWaitMaxSeconds)
                                   : 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    auto status = store_.runStatus(result.runId);
    // Polls every 2 ms and holds this request's thread meanwhile. With a wait of 0 the deadline
    // has already passed, so the first status stands.
    while (status && status->state == "queued" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        status = store_.runStatus(result.runId);
    }
    if (!status) throw Refusal{503, "unavailable", "the run was not recorded"};
    // A rejection is answered through reply(), not thrown, so handle() does not log it and this
    // line does.
    if (status->state == "rejected")
        std::fprintf(stderr, "hopline-server: refused 422 POST /v1/runs from %s player %s: %s\n",
                     loggable(c.address).c_str(), p.id.c_str(), status->reason.c_str());
    c.reply(status->state == "queued" ? 202 : statusOf(*status), runJson(*status));
}

void Api::run(Context& c) {
    const Player& p = c.signedIn();
    const auto status = store_.runStatus(c.req.matches[1]);
    // Another player's run gets the same 404 as one that does not exist, so its existence is not
    // given away.
    if (!status || status->player != p.id)
        throw Refusal{404, "unknown_run", "no run of this player with that id"};
    c.reply(statusOf(*status), runJson(*status));
}

// Does not call signedIn(), so a verified replay can be fetched without a token and by players
// other than its owner. The bytes are set directly because reply() would write JSON.
void Api::replay(Context& c) {
    const auto bytes = store_.verifiedReplay(c.req.matches[1]);
    if (!bytes) throw Refusal{404, "unknown_run", "no verified run with that id"};
    c.res.status = 200;
    c.res.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
}

// ---------------------------------------------------------------- boards

void Api::board(Context& c) {
    if (c.req.matches[1] != options_.boardId)
        throw Refusal{404, "unknown_board", "no board " + std::string(c.req.matches[1])};
    const std::string period = c.req.has_param("period") ? c.req.get_param_value("period") : "all";
    if (period != "all" && period != "week" && period != "today")
        throw Refusal{400, "bad_parameter", "period is all, week or today"};
    const int top = intParam(c.req, "top", 10, 0, options_.boardTopMax);
    const int around = intParam(c.req, "around", 2, 0, options_.boardAroundMax);
    // One reading of the clock picks the period's key and is reported as "at", so the two agree
    // even when a period turns over.
    const std::int64_t now = store_.now();
    const Board b = store_.board(boardKey(period, now), c.player ? c.player->id : std::string(), top, around);
    json out = {{"board", options_.boardId}, {"period", period}, {"players", b.players}, {"at", now}};
    out["top"] = json::array();
    for (const auto& e : b.top)
        out["top"].push_back(entryJson(e));
    // Written as null, not left out, when the board has no entry for the caller.
    out["me"] = b.me ? entryJson(*b.me) : json(nullptr);
    out["around"] = json::array();
    for (const auto& e : b.around)
        out["around"].push_back(entryJson(e));
    c.reply(200, out);
}

} // namespace server
