#!/usr/bin/env bash
# Desktop smoke suite, in two parts, both under Xvfb with every image kept under <build>/artefacts:
#  1. the sample frame through the real GL device (tests_desktop DemoRender.*);
#  2. the real game binary with a fresh data directory, driven by mouse clicks sent with xdotool to
#     the real window (so the taps go through SDL and the event translator as a player's would):
#     the privacy notice, the home menu after accepting it, and a run after pressing PLAY.
# Each game stage is its own process ending in the game's own --screenshot, so each one must exit 0
# with a picture that is a picture (not blank, not one flat colour).
# Usage: tests/suites/desktop_smoke.sh <build dir>
set -euo pipefail
build="${1:?usage: desktop_smoke.sh <build dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "desktop_smoke: SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
  exit 0
fi

fail() {
  echo "desktop_smoke: FAILED: $*" >&2
  exit 1
}

binary="$build/tests/tests_desktop"
[ -x "$binary" ] || fail "$binary was not built"

artefacts="$build/artefacts"
mkdir -p "$artefacts"
png="$artefacts/desktop_demo.png"
rm -f "$png"

log="$artefacts/desktop_smoke.log"
if ! HOPLINE_DEMO_PNG="$png" xvfb-run -a -s '-screen 0 1080x1920x24' \
     "$binary" --gtest_filter='DemoRender.*' >"$log" 2>&1; then
  cat "$log" >&2
  fail "the demo render failed"
fi
if grep -q '\[  SKIPPED \]' "$log"; then
  cat "$log" >&2
  fail "the demo skipped although Xvfb is present (no GL context?)"
fi
python3 "$here/png_check.py" "$png" --width 1080 --height 1920
echo "desktop_smoke: demo frame passed; image kept at ${png#$root/}"

# ---- The real game, tapped through --------------------------------------------------------------
game="$build/game/hopline"
[ -x "$game" ] || fail "$game was not built"
command -v xdotool >/dev/null 2>&1 || fail "xdotool is not installed (scripts/setup installs it)"
# The GL driver keeps its start-up allocations for the life of the process; every other
# sanitizer check stays on.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The stages share one data directory, so the notice accepted in "home" is remembered in "run".
# Each screen must also differ from the one before it: a tap that missed would leave the same screen.
previous=""
for stage in privacy home run; do
  shot="$artefacts/desktop_$stage.png"
  stage_log="$artefacts/desktop_$stage.log"
  rm -f "$shot"
  if ! xvfb-run -a -s '-screen 0 1080x1920x24' \
       bash "$here/desktop_stage.bash" "$stage" "$game" "$data" "$shot" >"$stage_log" 2>&1; then
    cat "$stage_log" >&2
    fail "the $stage stage did not end with exit status 0 (log: ${stage_log#$root/})"
  fi
  [ -f "$shot" ] || { cat "$stage_log" >&2; fail "the $stage stage wrote no screenshot"; }
  python3 "$here/png_check.py" "$shot" --width 540 --height 960 ${previous:+--differs-from "$previous"} ||
    fail "the $stage screenshot is blank or still shows the previous screen"
  previous="$shot"
  echo "desktop_smoke: $stage passed; image kept at ${shot#$root/}"
done
echo "desktop_smoke: passed"
