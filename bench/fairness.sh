#!/usr/bin/env bash
# Fairness and difficulty over many autoplayed runs: a perfect player (no misses, each run stopped
# at a score cap) and a human-like one (misses about one needed press in twelve). Prints the runs
# a perfect player lost or met a group with no box to land on (both must be 0), the score
# distribution, the median run length, and when the first power-up and the first obstacle lie
# ahead of the ball. A third, "timing" player plays as the perfect one but now and then presses the
# wrong way late in a flight and corrects it 110-230 ms after the landing: the corrections the game
# refused must be 0, and so must its lost runs.
#
#   bench/fairness.sh BUILD_DIR [RUNS] [JOBS]     e.g. bench/fairness.sh build/bench 1000 6
#
# BUILD_DIR is a Release build with the benchmarks (bench_fairness built there).
set -euo pipefail
build="${1:?usage: bench/fairness.sh BUILD_DIR [RUNS] [JOBS]}"
runs="${2:-1000}"
jobs="${3:-6}"
cap=400
binary="$build/bench/bench_fairness"
[ -x "$binary" ] || { echo "fairness.sh: no $binary (cmake --build $build --target bench_fairness)" >&2; exit 2; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
for player in perfect human timing; do
  per=$(((runs + jobs - 1) / jobs))
  for ((j = 0; j < jobs; j++)); do
    first=$((j * per))
    count=$((runs - first < per ? runs - first : per))
    [ "$count" -gt 0 ] || continue
    "$binary" --player "$player" --runs "$count" --first "$first" --cap "$cap" >"$out/$player.$j" &
  done
done
wait
end=$(date +%s.%N)

# One value per line, sorted: the median and the 90th percentile by nearest rank.
stats() { sort -n | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "none"; exit }
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  p = v[int(NR * 0.9 + 0.999999)]
  printf "median %g, p90 %g, max %g (%d runs)", m, p, v[NR], NR }'; }
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) { print $(i + 1); break } }'; }
field2() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) { if ($(i + 1) >= 0) print $(i + 2); break } }'; }
firstScore() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) { if ($(i + 1) >= 0) print $(i + 1); break } }'; }

for player in perfect human timing; do
  lines="$(cat "$out/$player".*)"
  echo "== $player player: $(wc -l <<<"$lines") runs"
  if [ "$player" = perfect ]; then
    lost=$(awk '$NF == 1' <<<"$lines" | wc -l)
    noway=$(awk '{ for (i = 1; i < NF; i++) if ($i == "noWay" && $(i + 1) > 0) { n++; break } } END { print n + 0 }' <<<"$lines")
    echo "runs lost before $cap points: $lost; runs with a group no player could land on: $noway"
    awk '$NF == 1' <<<"$lines" | head -5
  fi
  if [ "$player" = timing ]; then
    lost=$(awk '$NF == 1' <<<"$lines" | wc -l)
    echo "late presses corrected early in the next flight: $(field corrections <<<"$lines" | awk '{ s += $1 } END { print s + 0 }')," \
      "refused: $(field refused <<<"$lines" | awk '{ s += $1 } END { print s + 0 }'); runs lost before $cap points: $lost"
  fi
  echo "score: $(field score <<<"$lines" | stats)"
  what="run length (seconds of play)"
  [ "$player" != human ] && what="seconds of play to the cap"
  echo "$what: $(field seconds <<<"$lines" | stats)"
  echo "first power-up ahead, score: $(firstScore powerUp <<<"$lines" | stats); seconds: $(field2 powerUp <<<"$lines" | stats)"
  echo "first obstacle ahead, score: $(firstScore obstacle <<<"$lines" | stats); seconds: $(field2 obstacle <<<"$lines" | stats)"
done
awk -v a="$start" -v b="$end" -v j="$jobs" 'BEGIN { printf "wall time %.1f s with %d jobs\n", b - a, j }'
