"""Load on a running hopline-server (loopback only, bounded in time): simulated clients that sign
up, read boards and submit runs in the server's test replay format. Prints one line per figure.

usage: serverLoad.py PORT [--clients N] [--seconds S]
       serverLoad.py PORT --drain N --workers W -- WORKER COMMAND...
Phases: board reads only, then runs and reads mixed. With --drain (a server started with
--workers 0): N runs are queued, then W worker processes are started with the command given and
timed until they have verified them all.
"""

import argparse
import multiprocessing as mp
import os
import random
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "server"))
from hoplineClient import Client, inputs_for, test_replay  # noqa: E402


def percentile(values, p):
    if not values:
        return float("nan")
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]


def reader(port, seconds, out):
    rng = random.Random(os.getpid())
    c = Client(port)
    c.sign_up()
    c.play(rng.randint(50, 600))
    times = []
    end = time.time() + seconds
    while time.time() < end:
        period = rng.choice(["all", "all", "week", "today"])
        t = time.perf_counter()
        c.board(period, top=10, around=2)
        times.append(time.perf_counter() - t)
    out.put(("read", times))


def player(port, seconds, out):
    rng = random.Random(os.getpid())
    c = Client(port)
    c.sign_up()
    submits, reads = [], []
    end = time.time() + seconds
    while time.time() < end:
        t = time.perf_counter()
        status, body, _ = c.play(rng.randint(20, 400))
        if status != 200:
            print("serverLoad: a run was not verified:", status, body, file=sys.stderr)
        submits.append(time.perf_counter() - t)
        t = time.perf_counter()
        c.board(rng.choice(["all", "week", "today"]))
        reads.append(time.perf_counter() - t)
    out.put(("submit", submits))
    out.put(("read", reads))


def queue_runs(port, count, out):
    c = Client(port)
    c.sign_up()
    runs = []
    for _ in range(count):
        t = c.tickets(1)[0]
        score = random.randint(20, 200)
        status, body, _ = c.submit(t["ticket"], score, test_replay(t["seed"], inputs_for(score)), wait=0)
        runs.append(body["run"])
    out.put(("queued", (c.token, runs)))


def phase(target, args, clients):
    out = mp.Queue()
    procs = [mp.Process(target=target, args=(*args, out)) for _ in range(clients)]
    for p in procs:
        p.start()
    results = {}
    expected = clients * (2 if target is player else 1)
    for _ in range(expected):
        kind, values = out.get()
        results.setdefault(kind, []).append(values)
    for p in procs:
        p.join()
    return results


def report(name, times):
    flat = [t for ts in times for t in ts]
    print(f"{name}: {len(flat)} requests, p50 {percentile(flat, 50) * 1000:.2f} ms, "
          f"p99 {percentile(flat, 99) * 1000:.2f} ms", flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("port", type=int)
    ap.add_argument("--clients", type=int, default=8)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--drain", type=int, default=0)
    ap.add_argument("--workers", type=int, default=2)
    argv = sys.argv[1:]
    command = argv[argv.index("--") + 1:] if "--" in argv else []
    a = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    a.command = command
    if a.drain:
        return drain(a)

    r = phase(reader, (a.port, a.seconds), a.clients)
    report("board read (reads only)", r["read"])
    flat = [t for ts in r["read"] for t in ts]
    print(f"board reads per second: {len(flat) / a.seconds:.0f}", flush=True)

    r = phase(player, (a.port, a.seconds), a.clients)
    report("submit to verdict (mixed)", r["submit"])
    report("board read (mixed)", r["read"])
    runs = sum(len(s) for s in r["submit"])
    print(f"runs verified in the mixed phase per second: {runs / a.seconds:.1f}", flush=True)


def drain(a):
    import signal
    import subprocess
    per_client = max(1, a.drain // a.clients)
    r = phase(queue_runs, (a.port, per_client), a.clients)
    pending = [(tok, run) for tok, runs in r["queued"] for run in runs]
    start = time.time()
    workers = [subprocess.Popen(a.command) for _ in range(a.workers)]
    deadline = start + 120
    clients = {}
    while pending and time.time() < deadline:
        tok, run = pending[-1]
        c = clients.setdefault(tok, Client(a.port, token=tok))
        status, _, _ = c.request("GET", f"/v1/runs/{run}")
        if status == 202:
            time.sleep(0.02)
            continue
        pending.pop()
    elapsed = time.time() - start
    for w in workers:
        w.send_signal(signal.SIGTERM)
    for w in workers:
        w.wait()
    total = per_client * a.clients
    done = total - len(pending)
    print(f"queued runs verified: {done} of {total} by {a.workers} workers in {elapsed:.2f} s: "
          f"{done / elapsed:.0f} runs/s, {done / elapsed / a.workers:.0f} runs/s a worker (test verifier)", flush=True)


if __name__ == "__main__":
    main()
