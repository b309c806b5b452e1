#!/usr/bin/env bash
# One stage of the desktop smoke suite, run inside an X display (desktop_smoke.sh starts it under
# xvfb-run): starts the game with the shared data directory, clicks where a player would tap, and
# keeps the pictures of what the player sees, named desktop_<step>.png in the artefacts directory.
#   privacy, home, run  one picture each, the game's own --screenshot at the end of a timed run
#   play                a run steered left and right, lost, the continuation offer left to run out,
#                       the game-end menu
#   shop                the world shop, a world bought with the iCoins, a run in the new world
# Exits with the game's status, or 1 with the step that failed.
# Usage: desktop_stage.bash <stage> <hopline binary> <data dir> <artefacts dir>
set -euo pipefail
stage="$1" game="$2" data="$3" artefacts="$4"
here="$(cd "$(dirname "$0")" && pwd)"

# Window points for the default 540 x 960 window, which shows the 1080 x 1920 canvas at half size.
accept_x=270 accept_y=692 # privacy card's ACCEPT: bottom edge 60 above the card's, 150 tall
play_x=270 play_y=490     # home menu's PLAY: bottom edge 845 above the screen's, 190 tall
worlds_x=150 worlds_y=710 # home menu's world shop button, second of the round buttons
left_x=72 right_x=468 steer_y=888 # the steering buttons, 240 across, 24 in from the bottom corners
pay_x=165 pay_y=630       # continuation offer's pay button, left of the pair under the countdown
home_x=270 home_y=730     # game-end menu's Home, at the foot of its card
home_face=150,730         # a point of Home's face left of its label
lagoon_x=382 lagoon_y=330 # the world shop's second item, Deep Lagoon, top right of the first page
buy_x=270 buy_y=587       # purchase dialog's BUY, 215 below the card's centre
close_x=465 close_y=140   # the shop window's close button, right of its title
primary=ff7354            # the face of the main action buttons
positive=4cc773           # the world shop button's face
paper=fffaf2              # the face of the game's cards
secondary=4599f2          # the face of the other actions, the game-end menu's Home among them
# The home menu is up, not sweeping in behind the curtain: both ends of PLAY's face, clear of its
# label, and the world shop button.
home_ready="140,470,$primary+400,525,$primary+160,710,$positive"

screen() { python3 "$here/screen.py" "$@"; }
shot_of() { echo "$artefacts/desktop_$1.png"; }
# The game writes its saved state as it plays; a read waits out a write under way.
saved() { sqlite3 -cmd ".timeout 2000" "$data/save.db" "SELECT $1 FROM saved_state WHERE key = '$2'"; }
saved_int() {
  local value
  value="$(saved int_value "$1")"
  echo "${value:-0}"
}
saved_text() { saved text_value "$1"; }

step="starting the game"
fail() {
  echo "desktop_stage: FAILED at step '$step': $*" >&2
  # The game is asked to close as a player would; one that does not within 10 s is stopped.
  [ -z "${window:-}" ] || screen close "$window" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
}
begin() {
  step="$1"
  echo "desktop_stage: $(date +%T) $step"
}

# The single-picture stages run for a fixed time and end in the game's own screenshot: the title
# stands 2.4 s before the notice rolls in (0.4 s); the sanitized build draws slowly, so every wait
# keeps a margin. The longer stages wait for what they need and close the window when done; their
# time limit is only a backstop for a game that stops responding.
screenshot=()
case "$stage" in
  privacy) screenshot=(--seconds 5 --screenshot "$(shot_of privacy)") ;;
  home) screenshot=(--seconds 8 --screenshot "$(shot_of home)") ;;
  run) screenshot=(--seconds 11 --screenshot "$(shot_of run)") ;;
  play | shop) screenshot=(--seconds 170) ;;
  *) echo "desktop_stage: unknown stage '$stage'" >&2; exit 2 ;;
esac

"$game" --data-dir "$data" --seed 7 "${screenshot[@]}" &
pid=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)" ||
  fail "the game opened no window within 60 s"

# Clicks go to the game's own window, in its own coordinates, through the X server and SDL.
tap() {
  # The pointer settles before the press, and the press is held a few frames, as a hand would:
  # a move and a click sent in one instant sometimes missed the button.
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  echo "desktop_stage: tapped ($1, $2)"
}

# Waits until the picture shows CHECK (see screen.py) and keeps it as desktop_<name>.png.
see() {
  local name="$1" check="$2" timeout="${3:-30}"
  screen wait "$window" "$(shot_of "$name")" "$check" --timeout "$timeout" || fail "never saw it ($check)"
}

wait_home() {
  begin "the home menu shows"
  see "$1" "colour:$home_ready" 40
}

# Landings are counted by the saved best score: the data directory starts each run stage at 0, so
# every landing writes it. Prints "landed", or "lost" when the continuation offer came up instead
# (looked for once no landing came for longer than a flight takes: a look costs a few frames).
landing_or_loss() {
  local before="$1" since=$SECONDS
  while (($(saved_int Highscore) <= before)); do
    if ((SECONDS - since > 2)) &&
      screen wait "$window" "$artefacts/desktop_poll.png" offer --timeout 0 >/dev/null 2>&1; then
      echo lost
      return
    fi
    if ((SECONDS - since > 30)); then
      echo neither
      return
    fi
    sleep 0.03
  done
  echo landed
}

# A run's first groups all have both boxes, so the first landings come without steering. A run
# the player never steered makes no best, though: once the curtain has gone, one press of the
# right button, toward the right box the ball is on (it changes nothing), makes the run the
# player's own, and from then on every landing writes the best.
own_press() {
  sleep 2.5
  tap "$right_x" "$steer_y"
}
landings() {
  until (($(saved_int Highscore) >= $1)); do
    [ "$(landing_or_loss "$(saved_int Highscore)")" = landed ] || fail "the ball did not land"
  done
}

# Where the ball is, from a picture of the run kept as desktop_<name>.png. A ball caught in the
# middle of a bend lies between the two sides: the pictures go on until it is on one of them.
side_in() {
  screen wait "$window" "$(shot_of "$1")" "side:left|side:right" --timeout 4 >/dev/null 2>&1 || true
  side="$(screen side "$(shot_of "$1")")"
  echo "desktop_stage: in $1 the ball is on the $side"
  side="${side%% *}"
  [ "$side" != unsure ] || fail "cannot tell which side the ball is on in $1"
}

# Steers the ball to the other side at the moment it lands, so the tap bends the flight that
# starts, until it has been seen going both ways: the camera follows the ball, so the track
# ahead moves to the other half of the picture. The pointer waits over the button and the press
# follows the landing at once (a press late in a flight would bend only the next one). A ball
# lost on the way (a steer near the end of the run's first, two-box groups can meet a missing
# box) is continued with iCoins.
pay_to_continue() {
  begin "the ball was lost while steering; paying to continue"
  tap "$pay_x" "$pay_y"
  landings $(($(saved_int Highscore) + 1))
  side_in continued
}

steer_both_ways() {
  local seen_left="" seen_right="" tries=0 goal button
  side_in run_start
  while [ -z "$seen_left" ] || [ -z "$seen_right" ]; do
    ((++tries <= 8)) || fail "eight steers did not move the ball both ways"
    case "$side" in
      right) goal=left button=$left_x ;;
      left) goal=right button=$right_x ;;
    esac
    begin "steering, try $tries: the ball is on the $side; tapping $goal at the next landing"
    xdotool mousemove --window "$window" "$button" "$steer_y"
    case "$(landing_or_loss "$(saved_int Highscore)")" in
      landed) ;;
      lost)
        pay_to_continue
        continue
        ;;
      *) fail "the ball neither lands nor is lost" ;;
    esac
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    # The bend takes half a flight, and the camera follows the ball across over a few frames
    # more: a slow machine draws fewer of them. A steer onto a missing box ends in the offer.
    local after
    after="$(shot_of "steer_$goal")"
    if screen wait "$window" "$after" "side:$goal|offer" --timeout 5 && ! screen is "$after" offer; then
      echo "desktop_stage: the ball went $goal: $(screen side "$after")"
      side="$goal"
      [ "$goal" = left ] && seen_left=1 || seen_right=1
    elif screen is "$after" offer; then
      pay_to_continue
    else
      case "$(landing_or_loss "$(saved_int Highscore)")" in
        landed) side_in recheck ;; # a late bend: look again before the next try
        lost) pay_to_continue ;;
        *) fail "the ball neither lands nor is lost" ;;
      esac
    fi
  done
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
  play)
    wait_home play_home
    tap "$play_x" "$play_y"
    begin "the run starts: a first landing"
    own_press
    landings 1
    steer_both_ways
    begin "no more steering: the ball is lost and the offer shows"
    see offer offer 60
    sleep 1.5 # into the countdown, past the window's opening
    see offer offer 3
    begin "the offer runs out: the game-end menu"
    ends="$(saved_int numberOfGameOver)"
    deadline=$((SECONDS + 30))
    until (($(saved_int numberOfGameOver) > ends)); do
      ((SECONDS < deadline)) || fail "the run never ended after the offer"
      sleep 0.2
    done
    see gameend "colour:$home_face,$secondary" 20
    sleep 1.5 # the summary counts the score up
    see gameend "colour:$home_face,$secondary" 3
    begin "back to the home menu"
    tap "$home_x" "$home_y"
    wait_home play_back_home
    ;;
  shop)
    wait_home shop_home
    begin "the world shop opens"
    tap "$worlds_x" "$worlds_y"
    shop_open="colour:270,215,$paper" # the window's face between its title and the items
    see shop "$shop_open" 20
    sleep 1 # the window's opening animation settles
    see shop "$shop_open" 3
    begin "the second world's purchase dialog"
    tap "$lagoon_x" "$lagoon_y"
    see purchase "colour:160,$buy_y,$primary" 20
    begin "buying the second world"
    tap "$buy_x" "$buy_y"
    deadline=$((SECONDS + 20))
    until [ "$(saved_text All_Unlocked_Worldtypes_IDs)" = "0,1" ]; do
      ((SECONDS < deadline)) || fail "the purchase was not saved: $(saved_text All_Unlocked_Worldtypes_IDs)"
      sleep 0.2
    done
    [ "$(saved_int Current_Worldtype)" = 1 ] || fail "the bought world is not the one in use"
    sleep 1 # the item's marker pops
    see bought "$shop_open" 3
    tap "$close_x" "$close_y"
    wait_home shop_closed
    begin "a run in the bought world"
    tap "$play_x" "$play_y"
    own_press
    landings 4 # past the first landing's new-best banner
    screen shot "$window" "$(shot_of world2)"
    screen sky-differs "$(shot_of world2)" "$(shot_of run_start)" ||
      fail "the run's sky is the first world's"
    ;;
esac

case "$stage" in
  play | shop)
    begin "closing the window"
    screen close "$window"
    ;;
esac
wait "$pid"
