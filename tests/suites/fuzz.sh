#!/usr/bin/env bash
# Fuzz suite: builds the libFuzzer targets in tests/fuzz with Debian's clang (into <build>/fuzz)
# and runs each for a few seconds (HOPLINE_FUZZ_SECONDS, 10 by default) on its corpus, kept
# between runs under <build>/fuzz/corpus/<target> (started from tests/fuzz/seeds/<target>). A crash fails the suite; the input that made
# it is left in <build>/fuzz/<target>-crash-*. Usage: tests/suites/fuzz.sh <build dir>
set -euo pipefail
build="${1:?usage: fuzz.sh <build dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
seconds="${HOPLINE_FUZZ_SECONDS:-10}"

command -v clang++ >/dev/null || { echo "fuzz: FAILED: clang++ is not installed (scripts/setup installs it)" >&2; exit 1; }
fuzz_build="$build/fuzz"
cmake -S tests/fuzz -B "$fuzz_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz_build" -j "$(nproc)" >/dev/null
for target in "$fuzz_build"/*Fuzz; do
  name="$(basename "$target")"
  corpus="$fuzz_build/corpus/$name"
  mkdir -p "$corpus"
  # A target's seeds (tests/fuzz/seeds/<target>) start its corpus.
  if [ -d "tests/fuzz/seeds/$name" ]; then cp -n "tests/fuzz/seeds/$name"/* "$corpus"/; fi
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 -artifact_prefix="$fuzz_build/$name-" \
      "$corpus" >"$fuzz_build/$name.log" 2>&1; then
    tail -n 40 "$fuzz_build/$name.log" >&2
    echo "fuzz: FAILED: $name (input kept as $fuzz_build/$name-crash-*)" >&2
    exit 1
  fi
  echo "fuzz: $name: $(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz_build/$name.log") executions in ${seconds} s"
done
echo "fuzz: passed"
