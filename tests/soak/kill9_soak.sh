#!/usr/bin/env bash
# Kills the real game with SIGKILL at random moments of autoplayed runs, on one data directory,
# and checks the saved state after each kill: it passes SQLite's integrity check, no value that
# only grows (best score, game overs, iCoins, which autoplay never spends) went back, and no file
# was set aside as damaged. Usage: tests/soak/kill9_soak.sh BUILD_DIR [ITERATIONS=1000]
# Prints: iterations, losses (checks that failed), and exits 1 when there was any.
set -euo pipefail
build="$1"
iterations="${2:-1000}"
bin="$build/game/hopline"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

value() { sqlite3 "$data/save.db" "SELECT coalesce((SELECT int_value FROM saved_state WHERE key = '$1'), 0)"; }

declare -A last=([Highscore]=0 [numberOfGameOver]=0 [iCoins_available]=0)
losses=0
for ((i = 1; i <= iterations; i++)); do
  "$bin" --headless --autoplay --seed "$i" --seconds 100000 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # Anywhere from the first open of the store to well into a run.
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + (r % 1500) / 1000.0 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -f "$data/save.db" ] || continue # killed before the store was first made
  check="$(sqlite3 "$data/save.db" "PRAGMA integrity_check" 2>&1 || true)"
  if [ "$check" != ok ]; then
    echo "iteration $i: integrity check says: $check" >&2
    losses=$((losses + 1))
  fi
  for key in "${!last[@]}"; do
    now="$(value "$key")"
    if [ "$now" -lt "${last[$key]}" ]; then
      echo "iteration $i: $key went back from ${last[$key]} to $now" >&2
      losses=$((losses + 1))
    fi
    last[$key]="$now"
  done
  if compgen -G "$data/save.db.corrupt-*" >/dev/null; then
    echo "iteration $i: a file was set aside: $(ls "$data")" >&2
    losses=$((losses + 1))
    rm -f "$data"/save.db.corrupt-*
  fi
done
echo "kill -9 soak: $iterations iterations, $losses losses; best ${last[Highscore]}, game overs ${last[numberOfGameOver]}, iCoins ${last[iCoins_available]}"
[ "$losses" = 0 ]
