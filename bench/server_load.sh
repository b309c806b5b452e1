#!/usr/bin/env bash
# Load on hopline-server, SQLite then PostgreSQL (a throwaway cluster), loopback only and bounded
# in time: a board of 1,000,000 seeded players, then simulated clients reading boards and
# submitting runs (bench/serverLoad.py), then a queue of runs drained by the verifier workers.
# usage: bench/server_load.sh [build-dir (Release, hopline-server built)] [seconds a phase] [clients] [players]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/bench}"
seconds="${2:-20}"
clients="${3:-8}"
players="${4:-1000000}"
workers="${WORKERS:-2}"
bin="$build/server/hopline-server"
[ -x "$bin" ] || { echo "server_load: build hopline-server in $build first (Release)" >&2; exit 1; }
source "$root/tests/server/postgresCluster.sh"
tmp="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  pg_cluster_stop
  rm -rf "$tmp"
}
trap cleanup EXIT

limits=(--rate-address 100000 --rate-player 100000 --rate-sign-up 100000 --verifier test --build-id test-build)

start_server() { # storage args..., then: --workers N
  rm -f "$tmp/port"
  "$bin" "$@" --port 0 --port-file "$tmp/port" "${limits[@]}" >>"$tmp/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 300); do [ -f "$tmp/port" ] && break; sleep 0.1; done
  [ -f "$tmp/port" ] || { cat "$tmp/server.log" >&2; exit 1; }
  port="$(cat "$tmp/port")"
}
stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

run_backend() { # name, storage args...
  local name="$1"
  shift
  echo "== $name: seeding $players players"
  local t0=$SECONDS
  "$bin" "$@" "${limits[@]}" --seed-board "$players" >/dev/null
  echo "seeded in $((SECONDS - t0)) s"
  start_server "$@" --workers "$workers"
  python3 "$root/bench/serverLoad.py" "$port" --clients "$clients" --seconds "$seconds"
  stop_server
  start_server "$@" --workers 0
  python3 "$root/bench/serverLoad.py" "$port" --clients "$clients" --drain 4000 --workers "$workers" -- \
    "$bin" --worker "$@" --verifier test --build-id test-build
  stop_server
}

run_backend SQLite --data "$tmp/sqlite"
pg_cluster_start
HOPLINE_SERVER_DB="$PG_URL" run_backend PostgreSQL
