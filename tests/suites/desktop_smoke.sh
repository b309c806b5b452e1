#!/usr/bin/env bash
# Desktop smoke suite, in two parts, both under Xvfb with every image kept under <build>/artefacts:
#  1. the sample frame through the real GL device (tests_platform_app_desktop DemoRender.*);
#  2. the real game binary with a fresh data directory, driven by mouse clicks sent with xdotool to
#     the real window (so the taps go through SDL and the event translator as a player's would):
#     the privacy notice, the home menu after accepting it, a run after pressing PLAY; then a run
#     steered left and right with the steering buttons, lost, its continuation offer left to run
#     out and its game-end menu; then the world shop, a second world bought in it and a run there.
# Each stage is its own game process (desktop_stage.bash), which must exit 0, and every picture it
# keeps must be a picture (not blank, not one flat colour). A failing stage names its step.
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

binary="$build/tests/tests_platform_app_desktop"
[ -x "$binary" ] || fail "$binary was not built"

artefacts="$build/artefacts"
mkdir -p "$artefacts"
rm -f "$artefacts"/desktop_*.png # no picture of an earlier run can stand in for a missing one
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
command -v sqlite3 >/dev/null 2>&1 || fail "sqlite3 is not installed (scripts/setup installs it)"
# The GL driver keeps its start-up allocations for the life of the process; every other
# sanitizer check stays on.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# The stages read pixels of the window: the 3D scene stays at full resolution however slowly the
# sanitized build draws (its settings file is read from the data directory).
printf 'render_scale = 1\n' >"$data/settings.ini"

# Saved state a stage starts from, written while no game runs (the game reads it once at start).
# The run stages start from a best score of 0, so every landing saves a new one: that is how a
# stage sees the ball land.
set_saved() {
  sqlite3 "$data/save.db" "UPDATE saved_state SET int_value = $2 WHERE key = '$1'" ||
    fail "could not prepare the saved state ($1)"
}
set_saved_text() {
  sqlite3 "$data/save.db" "UPDATE saved_state SET text_value = '$2' WHERE key = '$1'" ||
    fail "could not prepare the saved state ($1)"
}
prepare() {
  case "$1" in
    play)
      # A player past the tutorial, whose lessons stop the run for a card of their own, with the
      # iCoins to pay for a continue when a steer to the other side finds no box there.
      set_saved_text TutorialMode False
      set_saved Highscore 0
      set_saved iCoins_available 1000
      # First of the three runs between interstitial adverts: leaving it goes straight home.
      set_saved PlayCount 1
      ;;
    shop)
      # The iCoins a few days of play earn: enough for the second world (1,000).
      set_saved Highscore 0
      set_saved iCoins_available 1500
      ;;
  esac
}

# The stages share one data directory, so the notice accepted in "home" is remembered after it.
# Each stage keeps its pictures as desktop_<name>.png. Every picture must be a picture, and most
# must differ from the one named after the colon: a tap that missed would leave the same screen.
declare -A pictures=(
  [privacy]="privacy:"
  [home]="home:privacy"
  [run]="run:home"
  [play]="run_start: steer_left:run_start steer_right:steer_left offer:steer_right gameend:offer"
  [shop]="shop:shop_home purchase:shop bought:purchase world2:shop_closed"
)
for stage in privacy home run play shop; do
  stage_log="$artefacts/desktop_$stage.log"
  prepare "$stage"
  if ! xvfb-run -a -s '-screen 0 1080x1920x24' \
       bash "$here/desktop_stage.bash" "$stage" "$game" "$data" "$artefacts" >"$stage_log" 2>&1; then
    cat "$stage_log" >&2
    fail "the $stage stage did not end with exit status 0 (log: ${stage_log#$root/}; pictures so far kept in ${artefacts#$root/})"
  fi
  for entry in ${pictures[$stage]}; do
    name="${entry%%:*}" previous="${entry#*:}"
    shot="$artefacts/desktop_$name.png"
    [ -f "$shot" ] || { cat "$stage_log" >&2; fail "the $stage stage wrote no $name picture"; }
    python3 "$here/png_check.py" "$shot" --width 540 --height 960 \
      ${previous:+--differs-from "$artefacts/desktop_$previous.png"} ||
      fail "the $name picture of the $stage stage is blank or still shows the ${previous:-previous} screen"
  done
  if [ "$stage" = play ]; then
    # The run just steered by xdotool's clicks is the best run kept: its replay must verify.
    cp "$data/best-run.hlr" "$artefacts/desktop_play.hlr" 2>/dev/null || fail "the play stage kept no best run's replay"
    verdict="$("$game" --verify "$artefacts/desktop_play.hlr")" || fail "the play stage's replay does not verify: $verdict"
    echo "desktop_smoke: the play stage's replay: $(tr '\n' ' ' <<<"$verdict")"
  fi
  echo "desktop_smoke: $stage passed; pictures kept in ${artefacts#$root/}"
done
echo "desktop_smoke: passed"
