#!/usr/bin/env bash
# Instructions of headless runs, counted by valgrind (exact and unaffected by a busy machine):
# a whole autoplayed run of `frames` frames and, from the difference between that run and one
# twice as long, the instructions of one steady frame. With a second build dir, the same for
# that build beside it (before/after). Both start from a data directory whose file cache an
# earlier start filled, as every start but the first does.
# Usage: bench/headless_instructions.sh <Release build dir> [before build dir] [frames, default 300]
set -euo pipefail
build="${1:?usage: headless_instructions.sh <Release build dir> [before build dir] [frames]}"
before="${2:-}"
frames="${3:-300}"
command -v valgrind >/dev/null || { echo "headless_instructions: valgrind is missing" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() { # binary, data dir, frames: prints the instructions of every thread
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$1" --headless --data-dir "$2" \
    --scene GameScene --autoplay --seed 7 --frames "$3" 2>&1 >/dev/null |
    awk '/Collected :/ { print $4 }'
}
for dir in "$build" ${before:+"$before"}; do
  game="$dir/game/hopline"
  data="$work/data-$(echo "$dir" | tr / _)"
  "$game" --headless --data-dir "$data" --frames 60 >/dev/null 2>&1 # fills the file cache
  one=$(count "$game" "$data" "$frames")
  two=$(count "$game" "$data" $((frames * 2)))
  awk -v d="$dir" -v a="$one" -v b="$two" -v n="$frames" 'BEGIN {
    printf "%-28s run of %d frames: %.3f G instructions; one frame: %.0f k instructions\n",
           d, n, a / 1e9, (b - a) / n / 1e3 }'
done
