#!/usr/bin/env bash
# The real binary, headless: a short run exits 0 with its summary line, and a bad command line
# exits 2 with one line on stderr.
set -euo pipefail
build="$1"
bin="$build/game/hopline"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

out="$("$bin" --headless --seconds 2 --data-dir "$data" --seed 7)"
echo "$out"
grep -q "^hopline headless: 120 frames" <<<"$out" || { echo "headless run printed no summary" >&2; exit 1; }
[ -f "$data/save.db" ] || { echo "headless run kept no saved state" >&2; exit 1; }
[ -f "$data/cache/sounds.bin" ] || { echo "headless run kept no sound effects in the file cache" >&2; exit 1; }

# A start straight into a scene skips the start-up scene, but keeps the effects all the same.
scene_data="$data/scene-start"
"$bin" --headless --seconds 1 --scene GameScene --data-dir "$scene_data" --seed 7 >/dev/null
cmp -s "$data/cache/sounds.bin" "$scene_data/cache/sounds.bin" ||
  { echo "a --scene start kept no (or other) sound effects in the file cache" >&2; exit 1; }

set +e
err="$("$bin" --headless --frames nope --data-dir "$data" 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" = 2 ] || { echo "bad flag gave exit status $status, not 2" >&2; exit 1; }
[ "$(wc -l <<<"$err")" = 1 ] || { echo "bad flag printed more than one line: $err" >&2; exit 1; }
set +e
"$bin" --headless --frames 1 --scene NoSuchScene --data-dir "$data" 2>/dev/null
status=$?
set -e
[ "$status" = 2 ] || { echo "an unknown --scene gave exit status $status, not 2" >&2; exit 1; }
echo "headless smoke: ok"
