#!/usr/bin/env bash
# The real binary: a second copy started on a data directory that a running copy holds says the
# game is already running, exits non-zero and leaves the saved state as it was; a copy on
# another directory runs as usual.
set -euo pipefail
build="$1"
bin="$build/game/hopline"
data="$(mktemp -d)"
other="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$data" "$other"' EXIT

"$bin" --headless --seconds 100000 --data-dir "$data" --seed 3 >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [ -f "$data/save.db" ] && break; sleep 0.1; done
[ -f "$data/save.db" ] || { echo "the first copy made no saved state" >&2; exit 1; }
before="$(sqlite3 "$data/save.db" "SELECT group_concat(key || '=' || coalesce(int_value, text_value)) FROM saved_state")"

set +e
err="$("$bin" --headless --autoplay --seconds 60 --data-dir "$data" --seed 4 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" != 0 ] || { echo "a second copy on the same data directory exited 0" >&2; exit 1; }
grep -q "already running" <<<"$err" || { echo "the second copy did not say the game is running: $err" >&2; exit 1; }
after="$(sqlite3 "$data/save.db" "SELECT group_concat(key || '=' || coalesce(int_value, text_value)) FROM saved_state")"
[ "$before" = "$after" ] || { echo "the second copy changed the saved state" >&2; exit 1; }

"$bin" --headless --frames 30 --data-dir "$other" --seed 5 >/dev/null ||
  { echo "a copy on another data directory did not run" >&2; exit 1; }
echo "data directory lock: ok"
