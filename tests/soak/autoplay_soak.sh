#!/usr/bin/env bash
# Autoplays the real game headless over many seeds, each on a fresh data directory, in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer (build/test), and counts the runs played,
# the crashes (a non-zero exit) and the sanitizer reports.
# Usage: tests/soak/autoplay_soak.sh BUILD_DIR [SEEDS=200] [SECONDS_PER_SEED=300]
set -euo pipefail
build="$1"
seeds="${2:-200}"
seconds="${3:-300}"
bin="$build/game/hopline"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

runs=0
crashes=0
reports=0
for ((seed = 1; seed <= seeds; seed++)); do
  rm -rf "$work/data" && mkdir "$work/data"
  status=0
  "$bin" --headless --autoplay --seed "$seed" --seconds "$seconds" --data-dir "$work/data" \
    >"$work/out" 2>"$work/err" || status=$?
  played="$(sed -n 's/.*autoplay: \([0-9]*\) runs.*/\1/p' "$work/out")"
  runs=$((runs + ${played:-0}))
  found="$(grep -c -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/err" || true)"
  reports=$((reports + found))
  if [ "$status" != 0 ] || [ "$found" != 0 ]; then
    crashes=$((crashes + (status != 0)))
    echo "seed $seed: exit status $status, $found sanitizer reports" >&2
    head -20 "$work/err" >&2
  fi
done
echo "autoplay soak: $seeds seeds, $runs runs, $crashes crashes, $reports sanitizer reports"
[ "$crashes" = 0 ] && [ "$reports" = 0 ]
