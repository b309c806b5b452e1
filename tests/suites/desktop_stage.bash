#!/usr/bin/env bash
# One stage of the desktop smoke suite, run inside an X display (desktop_smoke.sh starts it under
# xvfb-run): starts the game with the shared data directory, clicks where a player would tap, and
# waits for the game's own screenshot and exit. Exits with the game's status.
# Usage: desktop_stage.bash privacy|home|run <hopline binary> <data dir> <screenshot PNG>
set -euo pipefail
stage="$1" game="$2" data="$3" shot="$4"

# Window points for the default 540 x 960 window, which shows the 1080 x 1920 canvas at half size.
accept_x=270 accept_y=677 # privacy card's ACCEPT: bottom edge 70 above the card's, 150 tall
play_x=270 play_y=505     # home menu's PLAY: bottom edge 810 above the screen's, 200 tall

# How long each stage runs before its screenshot: the title stands 2.4 s before the notice rolls
# in (0.4 s); the sanitized build draws slowly, so every wait keeps a margin.
case "$stage" in
  privacy) seconds=5 ;;
  home) seconds=8 ;;
  run) seconds=11 ;;
  *) echo "desktop_stage: unknown stage '$stage'" >&2; exit 2 ;;
esac

"$game" --data-dir "$data" --seed 7 --seconds "$seconds" --screenshot "$shot" &
pid=$!

# Clicks go to the game's own window, in its own coordinates, through the X server and SDL.
tap() {
  local window
  window="$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)"
  # The pointer settles before the press, and the press is held a few frames, as a hand would:
  # a move and a click sent in one instant sometimes missed the button.
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  echo "desktop_stage: tapped ($1, $2) in window $window"
}

case "$stage" in
  home)
    sleep 4.5
    tap "$accept_x" "$accept_y"
    ;;
  run)
    # The notice was accepted in the home stage: the title leads straight to the home menu.
    sleep 5
    tap "$play_x" "$play_y"
    ;;
esac

wait "$pid"
