#pragma once
// The HTTP API, version 1 (every path under /v1). Requests and answers are JSON; every refusal is
// an HTTP status with {"error": "<rule>", "detail": "<what was seen>"} and one log line naming the
// address, the player and the rule (never a token).
//
//   POST /v1/players                  a new anonymous player: {player, token, name} (the token once)
//   GET  /v1/me                       the signed-in player (Authorization: Bearer <token>)
//   PUT  /v1/me/name {name}           display name; shown with the player's tag, "Name#1234"
//   POST /v1/me/transfer              a one-time code to move this player to another device
//   POST /v1/players/transfer {code}  on the new device: the player and a new token; the old stops
//   POST /v1/tickets {count}          run tickets (server-drawn seeds), up to the few a player may hold
//   POST /v1/runs {ticket, score, replay}   a run's replay (base64); ?wait=S waits for its verdict
//   GET  /v1/runs/<id>                the run's state: 202 queued, 200 verified, 422 rejected
//   GET  /v1/runs/<id>/replay         a verified run's replay, to watch in the game
//   GET  /v1/boards/<board>?period=all|week|today&top=N&around=K
//   GET  /v1/me/achievements          achievements unlocked by verified runs
//   GET  /v1/health

#include "server/options.hpp"
#include "server/rateLimiter.hpp"
#include "server/store.hpp"

#include <httplib.h>

namespace server {

class Api {
  public:
    Api(Store& store, const Options& options);
    void install(httplib::Server& http);

  private:
    struct Context;
    void handle(const httplib::Request& req, httplib::Response& res, void (Api::*route)(Context&));
    void signUp(Context& c);
    void me(Context& c);
    void rename(Context& c);
    void transferOut(Context& c);
    void transferIn(Context& c);
    void tickets(Context& c);
    void submit(Context& c);
    void run(Context& c);
    void replay(Context& c);
    void board(Context& c);
    void achievements(Context& c);

    Store& store_;
    Options options_;
    RateLimiter byAddress_;
    RateLimiter byPlayer_;
    RateLimiter signUps_;
};

} // namespace server
