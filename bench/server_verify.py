"""Verified runs per second with the game's own verifier (a hopline-server built with the game's
replay check): records autoplayed runs with `hopline --record-dir`, queues copies of them on a
server started with no workers (their tickets written straight into its SQLite file, as the
recorded runs drew their own seeds), then times W worker processes verifying the queue. One
copy's score is edited, and must come back rejected.

usage: server_verify.py BUILD_DIR (Release, hopline and hopline-server built) [copies] [workers]
"""

import glob
import os
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "server"))
from hoplineClient import Client  # noqa: E402

build = sys.argv[1]
copies = int(sys.argv[2]) if len(sys.argv) > 2 else 20
workers = int(sys.argv[3]) if len(sys.argv) > 3 else 2
server = os.path.join(build, "server", "hopline-server")
game = os.path.join(build, "game", "hopline")
if subprocess.run([server, "--verifiers"], capture_output=True, text=True).stdout.split()[:1] != ["game"]:
    sys.exit("server_verify: this hopline-server has no game verifier (the game's replay check is not built in)")
tmp = tempfile.mkdtemp(prefix="hopline-verify-")
for seed in range(1, 7):
    subprocess.run([game, "--headless", "--autoplay", "--seconds", "600", "--seed", str(seed), "--record-dir",
                    os.path.join(tmp, "rec"), "--data-dir", os.path.join(tmp, f"d{seed}")],
                   check=True, capture_output=True)
files = sorted(glob.glob(os.path.join(tmp, "rec", "*")))
runs_of = {}
start = time.time()
for f in files:
    out = subprocess.run([game, "--verify", f], capture_output=True, text=True).stdout
    m = re.search(r"seed (\d+), score (\d+).*\((\S+) s\)", out)
    runs_of[f] = (int(m.group(1)), int(m.group(2)), float(m.group(3)))
print(f"hopline --verify, a process a file: {len(files)} runs in {time.time() - start:.2f} s")

data = os.path.join(tmp, "data")
portfile = os.path.join(tmp, "port")
proc = subprocess.Popen([server, "--data", data, "--port", "0", "--port-file", portfile, "--workers", "0",
                         "--rate-player", "100000", "--rate-address", "100000"],
                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(tmp, "server.log"), "w"))
while not os.path.exists(portfile):
    time.sleep(0.05)
c = Client(int(open(portfile).read()))
c.sign_up()
db = sqlite3.connect(os.path.join(data, "hopline.db"))
now = int(time.time() * 1000)
queued = []
for k in range(copies):
    for i, f in enumerate(files):
        seed, score, _ = runs_of[f]
        ticket = f"tbench{k}x{i}"
        db.execute("INSERT INTO tickets(id, player, seed, issued_at, expires_at) VALUES (?, ?, ?, ?, ?)",
                   (ticket, c.player, seed - (1 << 64) if seed >= 1 << 63 else seed, now - 10**7, now + 10**7))
        db.commit()
        claim = score + 1 if (k, i) == (0, 0) else score
        status, body, _ = c.submit(ticket, claim, open(f, "rb").read(), wait=0)
        queued.append(body["run"])
game_seconds = sum(s for _, _, s in runs_of.values()) / len(files)
start = time.time()
pool = [subprocess.Popen([server, "--worker", "--data", data]) for _ in range(workers)]
results = [c.wait_for(run, 300) for run in queued]
elapsed = time.time() - start
for w in pool:
    w.send_signal(signal.SIGTERM)
for w in pool:
    w.wait()
proc.send_signal(signal.SIGTERM)
proc.wait()
verified = sum(1 for status, _ in results if status == 200)
print(f"edited score: {results[0][0]} {results[0][1].get('error')}")
print(f"{verified} of {len(queued)} runs verified ({game_seconds:.0f} s of game time on average) by {workers} "
      f"workers in {elapsed:.2f} s: {len(queued) / elapsed:.0f} runs/s, {len(queued) / elapsed / workers:.0f} "
      f"a worker (the game's verifier)")
subprocess.run(["rm", "-rf", tmp])
