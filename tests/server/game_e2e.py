"""hopline-server with the game's own verifier, played by the game: headless autoplayed clients
sign in, play runs from their tickets (one of them offline, its runs queued and sent once the
server is back) and the board shows the scores the server reached by replaying them; an edited
replay and an edited score are refused.

usage: game_e2e.py BUILD_DIR
"""

import base64
import json
import os
import shutil
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hoplineClient import Client  # noqa: E402

build = sys.argv[1]
server_binary = os.path.join(build, "server", "hopline-server")
game_binary = os.path.join(build, "game", "hopline")
tmp = tempfile.mkdtemp(prefix="hopline-game-e2e-")
failures = []
started = time.time()


def section(name):
    print(f"game e2e: {time.time() - started:5.1f} s  {name}", flush=True)


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what, flush=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port = free_port()
url = f"http://127.0.0.1:{port}"
settings = os.path.join(tmp, "settings.ini")
with open(settings, "w") as f:
    f.write(f"games_service_url = {url}\n")
log = open(os.path.join(tmp, "server.log"), "a")


def start_server():
    # Headless clients step their runs far faster than real time: the slow-motion rule would
    # refuse every one of them, so this server allows it.
    proc = subprocess.Popen([server_binary, "--data", os.path.join(tmp, "data"), "--port", str(port),
                             "--workers", "2", "--slow-motion-tolerance", "1000000"], stdout=log, stderr=log)
    deadline = time.time() + 30
    while True:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return proc
        except OSError:
            if proc.poll() is not None or time.time() > deadline:
                raise SystemExit("game e2e: the server did not start; see " + log.name)
            time.sleep(0.05)


def stop_server(proc):
    proc.send_signal(signal.SIGTERM)
    return proc.wait(timeout=30)


def play(name, frames):
    """One headless client session; returns the scores its autoplayer reported."""
    r = subprocess.run([game_binary, "--headless", "--autoplay", "--data-dir", os.path.join(tmp, name),
                        "--settings", settings, "--frames", str(frames)], capture_output=True, text=True,
                       timeout=300)
    check(r.returncode == 0, f"{name} played: {r.returncode} {r.stderr[-500:]}")
    return r.stdout + r.stderr


def saved(name, key):
    db = sqlite3.connect(os.path.join(tmp, name, "save.db"))
    row = db.execute("SELECT text_value FROM saved_state WHERE key = ?", (key,)).fetchone()
    db.close()
    return row[0] if row else ""


def queued(name):
    return [line.split(" ") for line in saved(name, "gs.online.queue").splitlines() if line]


def steering_commands(data):
    """Offsets of the steering value of each command event (README: the replay file)."""
    at = 16

    def varint():
        nonlocal at
        value, shift = 0, 0
        while True:
            b = data[at]
            at += 1
            value |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                return value

    n = varint()  # build id (read first: `at += varint()` would add to the old offset)
    at += n
    at += 8 + 32  # seed, clocks
    varint()  # frame count
    at += 4 + 8  # time scale, accumulator
    varint(), varint(), varint()  # screen, flags
    for _ in range(varint()):  # saved values
        n = varint()
        at += n
        kind = data[at]
        at += 1
        if kind == 0:
            varint()
        else:
            n = varint()
            at += n
    varint()  # frames
    for _ in range(varint()):  # step runs
        if varint() == 0:
            at += 4
        varint()
    found = []
    for _ in range(varint()):  # events
        varint()
        kind = data[at]
        at += 1
        if kind <= 3:
            varint(), varint(), varint()
        else:
            if kind == 8 and data[at] in (0, 2):
                found.append(at)
            varint(), varint()
    return found


server = start_server()

section("Players sign in and fetch tickets ahead.")
for name in ("ada", "bo", "cy"):
    play(name, 1)
    check(saved(name, "gs.online.token"), f"{name} is signed in")
    check(len(saved(name, "gs.online.tickets").splitlines()) == 3, f"{name} holds three tickets")

section("Offline: ada's runs are queued in the saved state.")
check(stop_server(server) == 0, "the server stops")
out = play("ada", 45000)
runs = queued("ada")
check(len(runs) >= 2, f"ada's ticketed runs wait in the queue: {len(runs)}")

section("Edited runs are refused by the game's verifier.")
server = start_server()
ada = Client(port, token=saved("ada", "gs.online.token"))
if len(runs) >= 2:
    ticket, score, replay = runs[-1]
    status, body, _ = ada.submit(ticket, int(score) + 1000, base64.b64decode(replay), wait=20)
    check(status == 422 and body.get("error") == "score_mismatch", f"an edited score: {status} {body}")
    # The most steered of the other runs (a short run may hold one command or none): one of its
    # steering commands turned the other way, the file's checksum made to fit: the file reads
    # well and only stepping the run again can tell.
    steered = max(range(len(runs) - 1),
                  key=lambda i: len(steering_commands(bytearray(base64.b64decode(runs[i][2])))))
    ticket, score, replay = runs[steered]
    data = bytearray(base64.b64decode(replay))
    at = steering_commands(data)
    check(len(at) >= 1, f"a queued run was steered: {len(at)} commands")
    if at:
        data[at[len(at) // 2]] ^= 0x02  # zigzag 0 (left) <-> 2 (right)
        struct.pack_into("<I", data, 12, zlib.crc32(bytes(data[16:])))
        status, body, _ = ada.submit(ticket, int(score), bytes(data), wait=20)
        check(status == 422 and body.get("error") == "replay_diverged",
              f"an edited replay: {status} {body}")
honest = [int(s) for i, (_, s, _) in enumerate(runs[:-1]) if i != steered] if len(runs) >= 2 else []

section("Back online: the queue is sent; more players play online.")
play("ada", 1)
check(queued("ada") == [], f"ada's queue is empty once sent: {queued('ada')}")
for name in ("bo", "cy"):
    play(name, 45000)
    check(queued(name) == [], f"{name}'s runs were handed in: {queued(name)}")

section("The board shows the verified scores.")
deadline = time.time() + 60
board = {}
while time.time() < deadline:
    status, board, _ = ada.request("GET", "/v1/boards/board_world_scores?period=all&top=10")
    if status == 200 and board["players"] >= 3:
        break
    time.sleep(0.2)
check(board.get("players") == 3, f"three players on the board: {board}")
names = {e["player"] for e in board.get("top", [])}
check(len(names) == 3, f"each player once: {board.get('top')}")
if honest:
    check(board.get("me", {}) and board["me"]["score"] == max(honest),
          f"ada's best is her best honest run: {board.get('me')} from {honest}")
status, body, _ = ada.request("GET", "/v1/me")
check(status == 200 and body["verified_runs"] == len(honest), f"ada's verified runs: {body}")
top = board.get("top", [{}])[0]
status, replay, _ = Client(port).request("GET", f"/v1/runs/{top.get('run')}/replay")
check(status == 200 and replay[:4] == b"HLRP", "the top run's replay is there to watch")
top_file = os.path.join(tmp, "top.hlr")
with open(top_file, "wb") as f:
    f.write(replay if isinstance(replay, bytes) else b"")
r = subprocess.run([game_binary, "--verify", top_file], capture_output=True, timeout=60)
check(r.returncode == 0 and f"score {top.get('score')}".encode() in r.stdout,
      f"it verifies to its score: {r.stdout[:200]!r}")

check(stop_server(server) == 0, "the server stops cleanly")
if failures:
    print(f"game e2e: {len(failures)} checks failed; files in {tmp}")
    sys.exit(1)
shutil.rmtree(tmp, ignore_errors=True)
print(f"game e2e: every check passed in {time.time() - started:.1f} s")
