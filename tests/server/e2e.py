"""End-to-end checks of hopline-server: starts it on a loopback port (SQLite in a temporary
directory, or the PostgreSQL URL given), plays runs as several clients, and checks the boards,
every refusal, the workers' crash and kill -9 recovery, and a graceful stop.

usage: e2e.py SERVER_BINARY [--db postgresql://...]
"""

import base64
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hoplineClient import Client, inputs_for, test_replay  # noqa: E402

binary = sys.argv[1]
db = sys.argv[sys.argv.index("--db") + 1] if "--db" in sys.argv else None
tmp = tempfile.mkdtemp(prefix="hopline-e2e-")
failures = []


started = time.time()


def section(name):
    print(f"e2e: {time.time() - started:5.1f} s  {name}", flush=True)


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what, flush=True)


class Server:
    def __init__(self, *extra):
        portfile = os.path.join(tmp, "port")
        if os.path.exists(portfile):
            os.remove(portfile)
        storage = ["--db", db] if db else ["--data", os.path.join(tmp, "data")]
        self.log = open(os.path.join(tmp, "server.log"), "a")
        args = [binary, *storage, "--port", "0", "--port-file", portfile, "--verifier", "test",
                "--build-id", "test-build", "--workers", "2", "--lease-seconds", "2",
                "--rate-sign-up", "1000", "--rate-player", "1000", "--rate-address", "1000", *extra]
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=self.log)
        deadline = time.time() + 30
        while not os.path.exists(portfile):
            if self.proc.poll() is not None or time.time() > deadline:
                raise SystemExit("e2e: the server did not start; see " + self.log.name)
            time.sleep(0.05)
        self.port = int(open(portfile).read())

    def workers(self):
        out = subprocess.run(["ps", "-o", "pid=", "--ppid", str(self.proc.pid)], capture_output=True, text=True)
        return [int(p) for p in out.stdout.split()]

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        code = self.proc.wait(timeout=30)
        return code


def client(server):
    c = Client(server.port)
    c.sign_up()
    return c


server = Server()

# ---- Honest runs from several players fill the board in order.
section('Honest runs from several players fill the board in order.')
players = [client(server) for _ in range(5)]
scores = [120, 45, 300, 45, 7]
for c, s in zip(players, scores):
    status, body, _ = c.play(s)
    check(status == 200 and body["status"] == "verified" and body["score"] == s, f"run of {s} verified: {status} {body}")
board = players[0].board("all", top=10, around=1)
check([e["score"] for e in board["top"]] == sorted(scores, reverse=True), f"top is best first: {board['top']}")
check([e["rank"] for e in board["top"]] == [1, 2, 3, 3, 5], f"ties share a rank: {board['top']}")
check(board["me"]["rank"] == 2 and board["me"]["score"] == 120, f"the player's rank: {board['me']}")
check([e["score"] for e in board["around"]] == [300, 120, 45], f"around the player: {board['around']}")
for period in ("week", "today"):
    b = players[0].board(period)
    check(b["players"] == 5, f"{period} board counts every player: {b['players']}")
# A worse run leaves the best alone; a better one moves the player up.
players[4].play(3)
players[4].play(500)
b = players[4].board("all")
check(b["me"]["rank"] == 1 and b["me"]["score"] == 500 and b["players"] == 5, f"a better run moves up: {b['me']}")
top_run = b["top"][0]["run"]
status, replay, _ = Client(server.port).request("GET", f"/v1/runs/{top_run}/replay")
check(status == 200 and replay.startswith(b"hopline-test-replay"), "a top run's replay can be fetched")

# ---- Achievements from verified runs only.
section('Achievements from verified runs only.')
status, body, _ = players[2].request("GET", "/v1/me/achievements")
ids = {a["id"] for a in body["achievements"]}
check({"ach_rank_novice", "ach_rank_diamond", "ach_game_over_first_timer"} <= ids and "ach_rank_platinum" not in ids,
      f"achievements of a 300 run: {sorted(ids)}")

# ---- Names and moving a player to another device.
section('Names and moving a player to another device.')
c = players[1]
status, body, _ = c.request("PUT", "/v1/me/name", {"name": "Zoë Hop"})
check(status == 200 and body["name"].startswith("Zoë Hop#"), f"a name is set: {status} {body}")
for bad in ["ab", "x" * 17, " lead", "two  spaces", "semi;colon", "<b>"]:
    status, body, _ = c.request("PUT", "/v1/me/name", {"name": bad})
    check(status == 422 and body["error"] == "bad_name", f"name {bad!r} refused: {status}")
# Names in every script the game speaks (and others) are kept byte for byte; whatever can hide or
# reorder text is refused, sent as UTF-8 or as a JSON escape.
named = players[2]
for name in ["Прыгун Ёж", "Łódź Çağrı", "跳跳球", "김민준", "Jose\u0301"]:
    raw = json.dumps({"name": name}, ensure_ascii=False).encode("utf-8")
    status, body, _ = named.request("PUT", "/v1/me/name", raw=raw)
    check(status == 200 and body["name"] == name + "#" + body["name"].rsplit("#", 1)[1], f"name {name!r} set: {status} {body}")
    status, board, _ = named.request("GET", "/v1/boards/board_world_scores?period=all&top=10")
    shown = [e["name"] for e in board["top"] if e["player"] == named.player]
    check(shown and shown[0].rsplit("#", 1)[0].encode("utf-8") == name.encode("utf-8"),
          f"the board shows {name!r} byte for byte: {shown}")
for bad in ["\u202eevil", "ab\u200bcd", "Hop\u0007", "Hop\u3164\u3164", "абвгдеёжзийклмнопр"]:
    status, body, _ = named.request("PUT", "/v1/me/name", {"name": bad})
    check(status == 422 and body["error"] == "bad_name", f"name {bad!r} refused: {status}")
status, body, _ = named.request("PUT", "/v1/me/name", raw=b'{"name": "Ho\xffp"}')
check(status == 400, f"a name that is not UTF-8 is refused: {status} {body}")

status, body, _ = c.request("POST", "/v1/me/transfer", {})
code = body["code"]
fresh = Client(server.port)
status, moved, _ = fresh.request("POST", "/v1/players/transfer", {"code": code.lower()})
check(status == 200 and moved["player"] == c.player, f"the code moves the player: {status} {moved}")
status, _, _ = c.request("GET", "/v1/me")
check(status == 401, "the old device's token stops working")
status, _, _ = fresh.request("POST", "/v1/players/transfer", {"code": code})
check(status == 404, "a code works once")
fresh.token = moved["token"]
status, body, _ = fresh.request("GET", "/v1/me")
check(status == 200 and body["name"].startswith("Zoë Hop#"), "the new device is the same player")

# ---- Every forgery and misuse is refused with a status and a reason.
section('Every forgery and misuse is refused with a status and a reason.')
other = client(server)
cheats = []


def forged(kind):
    global cheat
    cheat = client(server)
    cheats.append(cheat)
    t = cheat.tickets(1)[0]
    seed, ticket, score = t["seed"], t["ticket"], 90
    inputs = inputs_for(score)
    if kind == "edited score":
        return cheat.submit(ticket, score + 1000, test_replay(seed, inputs))
    if kind == "edited inputs":
        return cheat.submit(ticket, score, test_replay(seed, inputs + "99", score=score))
    if kind == "seed not from a ticket":
        return cheat.submit(ticket, score, test_replay(seed ^ 12345, inputs))
    if kind == "unknown build":
        return cheat.submit(ticket, score, test_replay(seed, inputs, build="old-build"))
    if kind == "slow motion":
        return cheat.submit(ticket, 9 * 600, test_replay(seed, "9" * 600))
    if kind == "bad replay":
        return cheat.submit(ticket, score, b"\x00\x01 not a replay")
    if kind == "another player's replay":
        theirs = other.tickets(1)[0]
        return cheat.submit(theirs["ticket"], score, test_replay(theirs["seed"], inputs))
    if kind == "a ticket used twice":
        cheat.submit(ticket, score, test_replay(seed, inputs))
        return cheat.submit(ticket, score, test_replay(seed, inputs))
    if kind == "an unknown ticket":
        return cheat.submit("t" + "0" * 24, score, test_replay(seed, inputs))
    if kind == "replay over the size limit":
        return cheat.submit(ticket, score, test_replay(seed, "0" * (300 * 1024)))
    if kind == "body over the size limit":
        return cheat.request("POST", "/v1/runs", raw=b'{"x":"' + b"a" * (600 * 1024) + b'"}')
    if kind == "bad JSON":
        return cheat.request("POST", "/v1/runs", raw=b'{"ticket": "t1", "score": ')
    if kind == "JSON of the wrong shape":
        return cheat.request("POST", "/v1/runs", {"ticket": 5, "score": "high", "replay": []})
    if kind == "replay not base64":
        return cheat.request("POST", "/v1/runs", {"ticket": ticket, "score": score, "replay": "%%%%"})
    if kind == "no token":
        return Client(server.port).request("POST", "/v1/tickets", {})
    if kind == "a wrong token":
        return Client(server.port, token=cheat.player + "." + "0" * 64).request("POST", "/v1/tickets", {})
    raise ValueError(kind)


expected = {
    "edited score": (422, "score_mismatch"),
    "edited inputs": (422, "replay_diverged"),
    "seed not from a ticket": (422, "seed_not_from_ticket"),
    "unknown build": (422, "unknown_build"),
    "slow motion": (422, "too_fast"),
    "bad replay": (422, "bad_replay"),
    "another player's replay": (403, "not_your_ticket"),
    "a ticket used twice": (409, "ticket_used"),
    "an unknown ticket": (404, "unknown_ticket"),
    "replay over the size limit": (413, "replay_too_large"),
    "body over the size limit": (413, "too_large"),
    "bad JSON": (400, "bad_json"),
    "JSON of the wrong shape": (400, "bad_request"),
    "replay not base64": (400, "bad_replay"),
    "no token": (401, "unauthorized"),
    "a wrong token": (401, "unauthorized"),
}
for kind, (want_status, want_error) in expected.items():
    status, body, _ = forged(kind)
    error = body.get("error") if isinstance(body, dict) else None
    check(status == want_status and error == want_error and body.get("detail"),
          f"{kind}: wanted {want_status} {want_error}, got {status} {body}")
b = cheat.board("all", top=100)
forgers = {c.player for c, kind in zip(cheats, expected) if kind != "a ticket used twice"}
check(b["me"] is None and not {e["player"] for e in b["top"]} & forgers,
      "no refused run reached the board")
# A path that would write a line of its own into the log.
cheat.request("POST", "/v1/runs%0Ahopline-server:%20forged", raw=b"x" * (600 * 1024))
log = open(server.log.name).read()
check("\nhopline-server: forged" not in log, "a request cannot write a line into the log")
check("ticket_used" in log and "score_mismatch" in log, "refusals are logged")
check(cheat.token.split(".")[1] not in log, "no token in the log")

# ---- Tickets: a few ahead for offline play, never more.
section('Tickets: a few ahead for offline play, never more.')
hoarder = client(server)
got = hoarder.tickets(10)
check(len(got) == 5, f"at most five tickets ahead: {len(got)}")
status, body, _ = hoarder.request("POST", "/v1/tickets", {"count": 1})
check(status == 429 and body["error"] == "too_many_tickets", f"a sixth is refused: {status}")
time.sleep(0.1)
status, body, _ = hoarder.submit(got[0]["ticket"], 5, test_replay(got[0]["seed"], "5"))
check(status == 200, f"a ticket fetched ahead still counts: {status} {body}")

# ---- CORS for the browser game's origin only.
section("CORS for the browser game's origin only.")
status, _, res = Client(server.port).request("OPTIONS", "/v1/runs", headers={
    "Origin": "http://localhost:8080", "Access-Control-Request-Method": "POST"})
check(status == 204 and res.getheader("Access-Control-Allow-Origin") == "http://localhost:8080", "CORS preflight")
_, _, res = Client(server.port).request("GET", "/v1/health", headers={"Origin": "http://evil.example"})
check(res.getheader("Access-Control-Allow-Origin") is None, "no CORS for another origin")

# ---- A replay that crashes its worker is rejected after a few tries; the pool lives on.
section('A replay that crashes its worker is rejected after a few tries; the pool lives on.')
status, body, _ = cheat.play(5, wait=0)
t = cheat.tickets(1)[0]
status, body, _ = cheat.submit(t["ticket"], 0, test_replay(t["seed"], "c"), wait=0)
status, body = cheat.wait_for(body["run"], seconds=30)
check(status == 422 and body["error"] == "verifier_failed", f"a crashing replay: {status} {body}")
status, body, _ = players[3].play(46)
check(status == 200, f"the pool still verifies after crashes: {status} {body}")

# ---- kill -9 of a verifier in the middle of a run loses nothing.
section('kill -9 of a verifier in the middle of a run loses nothing.')
slow = client(server)
t = slow.tickets(1)[0]
status, body, _ = slow.submit(t["ticket"], 8, test_replay(t["seed"], "s8"), wait=0)
run = body["run"]
time.sleep(0.5)  # a worker has it now, and sleeps in it
for pid in server.workers():
    os.kill(pid, signal.SIGKILL)
status, body = slow.wait_for(run, seconds=30)
check(status == 200 and body["score"] == 8, f"the run killed with its worker is verified later: {status} {body}")

# ---- Graceful stop: queued runs survive a restart and are verified by the next server.
section('Graceful stop: queued runs survive a restart and are verified by the next server.')
queued = []
for _ in range(3):
    t = slow.tickets(1)[0]
    status, body, _ = slow.submit(t["ticket"], 9, test_replay(t["seed"], "s9"), wait=0)
    queued.append(body["run"])
check(server.stop() == 0, "the server stops cleanly on SIGTERM")
server = Server()
slow.conn.close()
slow = Client(server.port, token=slow.token)
for run in queued:
    status, body = slow.wait_for(run, seconds=30)
    check(status == 200, f"a run queued before the stop is verified after it: {status} {body}")

# ---- Rate limits per address and per player.
section('Rate limits per address and per player.')
server.stop()
# Bursts of four times the rate: 12 requests from the address, 4 from a player.
server = Server("--rate-address", "3", "--rate-player", "1")
a, b = client(server), client(server)
codes = [a.request("GET", "/v1/me")[0] for _ in range(6)]
check(codes[:4] == [200] * 4 and codes[-1] == 429, f"a player over its rate is refused: {codes}")
check(b.request("GET", "/v1/me")[0] == 200, "another player from the same address is not")
codes = [Client(server.port).request("GET", "/v1/boards/board_world_scores")[0] for _ in range(6)]
check(codes[-1] == 429, f"an address over its rate is refused: {codes}")

# ---- A loop of garbage at the JSON endpoints: never a crash, never a 500.
section('A loop of garbage at the JSON endpoints: never a crash, never a 500.')
rng = random.Random(7)
check(server.stop() == 0, "the server stops cleanly")
server = Server()
c = Client(server.port)
c.sign_up()
pieces = [b"{", b"}", b"[", b"]", b'"ticket"', b'"score"', b'"replay"', b":", b",", b"1e999", b"-1", b"null",
          b'"\\u0000"', b'"\xff\xfe"', b"true", b"9" * 40, b'"' + b"A" * 100 + b'"', b"\x00"]
paths = ["/v1/runs", "/v1/tickets", "/v1/me/name", "/v1/players/transfer", "/v1/players", "/v1/me/transfer"]
statuses = set()
for i in range(600):
    body = b"".join(rng.choice(pieces) for _ in range(rng.randint(0, 12)))
    if rng.random() < 0.3:
        body = json.dumps({"ticket": rng.choice(["", "t", "t" * 30, None, 5]), "score": rng.choice([0, -1, 2**62, "x"]),
                           "replay": rng.choice(["", "AAAA", "%%", None]), "count": rng.choice([-5, 3, 10**9]),
                           "name": rng.choice(["", "abc", "é" * 20]), "code": rng.choice(["", "x" * 100, None])}).encode()
    status, _, _ = c.request("POST" if "name" not in paths[i % len(paths)] else "PUT", paths[i % len(paths)], raw=body)
    statuses.add(status)
check(500 not in statuses and server.proc.poll() is None, f"fuzzed bodies: statuses {sorted(statuses)}")
check(server.stop() == 0, "the server stops cleanly after the fuzzing")

# ---- No plain-HTTP server on a public address by accident.
section('No plain-HTTP server on a public address by accident.')
r = subprocess.run([binary, "--data", os.path.join(tmp, "x"), "--bind", "0.0.0.0", "--verifier", "test",
                    "--build-id", "b"], capture_output=True, text=True, timeout=20)
check(r.returncode == 2 and "--behind-proxy" in r.stderr, f"a public bind is refused: {r.returncode} {r.stderr}")

if failures:
    print(f"e2e: {len(failures)} checks failed; server log: {server.log.name}")
    sys.exit(1)
shutil.rmtree(tmp, ignore_errors=True)
print("e2e: every check passed")
