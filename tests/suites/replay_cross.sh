#!/usr/bin/env bash
# Replays are the same everywhere: runs recorded by the headless game, in the desktop window
# (autoplayed on the real clock, and steered with keys sent by xdotool), by the browser build's
# code under node, and in headless Chromium (tapped on a phone-sized page) each verify to the
# same score, iCoins, length and state checksums in the desktop build (hopline --verify) and in
# the browser build's code (node hopline_verify.js). Prints the matrix; the files stay in
# <build>/artefacts/replays.
# Usage: tests/suites/replay_cross.sh <build dir>   (its game/hopline; the web build goes to build/web_test)
set -euo pipefail
build="$(cd "${1:?usage: replay_cross.sh <build dir>}" && pwd)"
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
fail() {
  echo "replay_cross: FAILED: $*" >&2
  exit 1
}
game="$build/game/hopline"
[ -x "$game" ] || fail "$game was not built"
command -v emcmake >/dev/null || fail "emscripten is not installed (scripts/setup installs it)"
export NODE_PATH=/usr/share/nodejs
web_build="build/web_test"
emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$web_build" -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target hopline_test_page hopline_verify
verifier="$web_build/game/hopline_verify.js"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
out="$build/artefacts/replays"
rm -rf "$out"
mkdir -p "$out"/{headless,desktop,wasm,browser}
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
on_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s '-screen 0 1080x1920x24' "$@"; fi
}

echo "replay_cross: recording"
"$game" --headless --autoplay --seconds 150 --seed 31 --data-dir "$tmp/headless" --record-dir "$out/headless" \
  >/dev/null || fail "the headless runs"
on_display "$game" --autoplay --seconds 25 --seed 32 --data-dir "$tmp/desktop" --record-dir "$out/desktop" \
  >/dev/null 2>&1 || fail "the autoplayed desktop run"
# Steered by hand, as far as a script has hands: arrow keys to the window every 0.35 s.
cat >"$tmp/keys.sh" <<'KEYS'
"$1" --scene GameScene --seconds 20 --seed 33 --data-dir "$2" --record-dir "$3" >/dev/null 2>&1 &
pid=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)"
for i in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  if [ $((i % 3)) = 0 ]; then key=Left; else key=Right; fi
  xdotool key --window "$window" "$key" 2>/dev/null || true
  sleep 0.35
done
wait "$pid"
KEYS
on_display bash "$tmp/keys.sh" "$game" "$tmp/keys" "$out/desktop" || fail "the key-steered desktop run"
node "$verifier" --record "$out/wasm" 34 2 >/dev/null || fail "the runs recorded by the browser build's code"
node web/tests/replay.test.js "$web_build/site-test" "$out/browser" || fail "the run tapped in the browser"

echo "replay_cross: verifying each file in both builds"
printf '%-10s %-44s %-36s %s\n' "recorded" "file" "desktop build" "browser build (wasm)"
count=0
for dir in headless desktop wasm browser; do
  files=("$out/$dir"/*.hlr)
  [ -e "${files[0]}" ] || fail "no replay was recorded in the $dir case"
  for f in "${files[@]}"; do
    native="$("$game" --verify "$f")" || fail "$f does not verify in the desktop build: $native"
    wasm="$(node "$verifier" "$f" | grep '^replay:')" || fail "$f does not verify in the browser build: $wasm"
    [ "$native" = "$wasm" ] || fail "$f: the builds disagree:
  desktop: $native
  browser: $wasm"
    summary="$(head -n 1 <<<"$native" | sed 's/^replay: seed [0-9]*, //')"
    printf '%-10s %-44s %-36s %s\n' "$dir" "$(basename "$f")" "consistent" "consistent: $summary"
    count=$((count + 1))
  done
done
echo "replay_cross: passed, $count replays, each consistent in both builds with the same result"
