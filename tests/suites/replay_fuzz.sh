#!/usr/bin/env bash
# Builds the replay reader's fuzz target with clang's libFuzzer (AddressSanitizer + UBSan) and
# runs it for a short while from a corpus of real replays (recorded here by the headless game).
# Usage: tests/suites/replay_fuzz.sh BUILD [SECONDS]   (BUILD holds game/hopline; 45 s by default)
# A long run: the same with more seconds, or by hand:
#   build/fuzz/replay_reader_fuzz -max_total_time=1800 -jobs=1 build/fuzz/corpus
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:?usage: replay_fuzz.sh BUILD [SECONDS]}" && pwd)"
seconds="${2:-45}"
out="$build/fuzz"
mkdir -p "$out/corpus"
if ! command -v clang++ >/dev/null; then
  echo "replay_fuzz: clang++ is missing (scripts/setup installs it)" >&2
  exit 1
fi
clang++ -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/replayReaderFuzz.cpp" "$root/game/replay/replayFile.cpp" \
  -o "$out/replay_reader_fuzz"

# Seeds: a few real runs (a long one, a short one) and the empty file; tests/fuzz/corpus keeps
# the inputs that once found a fault, run again every time.
if [ -z "$(ls -A "$out/corpus")" ]; then
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  "$build/game/hopline" --headless --autoplay --seconds 90 --seed 7 --data-dir "$tmp/data" \
    --record-dir "$out/corpus" >/dev/null 2>&1 || true
  : >"$out/corpus/empty"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$out/replay_reader_fuzz" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=300000 \
  -print_final_stats=1 "$out/corpus" "$root/tests/fuzz/corpus" 2>"$out/last_run.log" || {
  tail -40 "$out/last_run.log" >&2
  echo "replay_fuzz: the fuzzer found a fault (log: $out/last_run.log)" >&2
  exit 1
}
grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb" "$out/last_run.log" | tail -3
echo "replay_fuzz: no fault in ${seconds} s"
