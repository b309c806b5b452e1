"""A small client of hopline-server's API for the end-to-end suite and the load bench.

It plays "runs" in the server's test replay format (server/testReplay.hpp): the score is the sum
of the input digits, so a run of a given score is easy to make, and an edited one easy to forge.
"""

import base64
import http.client
import json
import random
import time


def test_replay(seed, inputs, build="test-build", score=None):
    if score is None:
        score = sum(int(c) for c in inputs if c.isdigit())
    text = f"hopline-test-replay 1\nseed {seed}\nbuild {build}\nscore {score}\ninputs {inputs}\n"
    return text.encode()


def inputs_for(score, rng=random):
    """Inputs whose honest score is `score` (digits summing to it), fast to replay."""
    digits = []
    while score > 0:
        d = min(score, 9)
        digits.append(str(d))
        score -= d
    return "".join(digits) or "0"


class Client:
    def __init__(self, port, host="127.0.0.1", token=None, timeout=30):
        self.conn = http.client.HTTPConnection(host, port, timeout=timeout)
        self.token = token
        self.port = port
        self.host = host

    def request(self, method, path, body=None, raw=None, headers=None):
        h = {"Content-Type": "application/json"}
        if self.token:
            h["Authorization"] = "Bearer " + self.token
        h.update(headers or {})
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else b"{}")
        if method == "GET":
            data = None
        for attempt in range(2):
            try:
                self.conn.request(method, path, body=data, headers=h)
                res = self.conn.getresponse()
                payload = res.read()
                break
            except (http.client.RemoteDisconnected, ConnectionResetError, BrokenPipeError):
                # A kept-alive connection the server closed: once more on a new one.
                self.conn.close()
                self.conn = http.client.HTTPConnection(self.host, self.port, timeout=30)
                if attempt:
                    raise
        ctype = res.getheader("Content-Type", "")
        value = json.loads(payload) if "json" in ctype and payload else payload
        return res.status, value, res

    def sign_up(self):
        status, body, _ = self.request("POST", "/v1/players", {})
        assert status == 201, (status, body)
        self.token = body["token"]
        self.player = body["player"]
        return body

    def tickets(self, count=1):
        status, body, _ = self.request("POST", "/v1/tickets", {"count": count})
        assert status == 201, (status, body)
        return body["tickets"]

    def submit(self, ticket, score, replay, wait=10):
        return self.request("POST", f"/v1/runs?wait={wait}",
                            {"ticket": ticket, "score": score, "replay": base64.b64encode(replay).decode()})

    def play(self, score, wait=10):
        t = self.tickets(1)[0]
        replay = test_replay(t["seed"], inputs_for(score))
        return self.submit(t["ticket"], score, replay, wait)

    def board(self, period="all", top=10, around=2):
        status, body, _ = self.request("GET", f"/v1/boards/board_world_scores?period={period}&top={top}&around={around}")
        assert status == 200, (status, body)
        return body

    def wait_for(self, run, seconds=20):
        deadline = time.time() + seconds
        while True:
            status, body, _ = self.request("GET", f"/v1/runs/{run}")
            if status != 202 or time.time() > deadline:
                return status, body
            time.sleep(0.05)
