#!/usr/bin/env bash
# Whole-process figures of the desktop Release build under one Xvfb server (Mesa's llvmpipe
# draws), side by side with what else is there, runs alternating and medians quoted:
#  - the game of <build>; with a second build dir, that build too ("before"), for before/after;
#  - Neverball (Debian's SDL + GL ball game) when installed, in a window of the same size, as a
#    peer: the same figures of a comparable program on the same machine at the same moment;
#  - bench/glWindowFloor.c, an empty SDL + GL window of the same size swapping cleared frames:
#    the floor the window system and the GL driver cost before any game adds anything; and the
#    same window drawing one triangle with a two-line shader pair ("shaded window"): what any
#    program that draws pays for the driver's shader compiler (on llvmpipe, LLVM's code and heap).
# Figures:
#  - the size of the game's binary once stripped (as the package installs it), of each build;
#  - start-up: spawn to the return of the first buffer swap (wall ms) and the CPU the process
#    used until then (ms), marked by bench/firstFrameMarker.c preloaded into the process. The
#    game starts twice over: with a fresh data directory (first start: nothing cached yet) and
#    with one whose file cache an earlier start filled (every later start);
#  - CPU on the home menu (the peer: its title screen), % of one core over 5 s, and the part of
#    it outside the software rasteriser's threads (what the program itself spends); and CPU per
#    drawn frame (swaps counted by the preloaded marker) on the menu and in play, since the
#    programs run at different rates on a software rasteriser;
#  - resident memory: VmRSS on the menu, VmRSS most while a run plays (the peer: its first
#    level) and the peak (VmHWM) of that run.
#  - with DESKTOP_PROCESS_SCALE=<render_scale value> (e.g. 1), the game of <build> once more with
#    that setting ("pinned"): the dynamic resolution against a fixed scene scale.
# Usage: bench/desktop_process.sh <Release build dir> [before build dir] [start-up runs, default 11]
set -euo pipefail
build="${1:?usage: desktop_process.sh <Release build dir> [before build dir] [runs]}"
before="${2:-}"
runs="${3:-11}"
game="$build/game/hopline"
[ -x "$game" ] || { echo "desktop_process: $game was not built" >&2; exit 1; }
if [ -n "$before" ]; then
  [ -x "$before/game/hopline" ] || { echo "desktop_process: $before/game/hopline was not built" >&2; exit 1; }
fi
peer="$(command -v neverball || true)"
[ -z "$peer" ] && [ -x /usr/games/neverball ] && peer=/usr/games/neverball

if [ -z "${HOPLINE_IN_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "desktop_process: xvfb-run is missing (scripts/setup)" >&2; exit 1; }
  HOPLINE_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1080x1920x24' bash "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
here="$(dirname "$0")"
marker="$work/firstFrameMarker.so"
floor="$work/glWindowFloor"
cc -O2 -shared -fPIC -o "$marker" "$here/firstFrameMarker.c" -ldl
cc -O2 -o "$floor" "$here/glWindowFloor.c" $(sdl2-config --cflags --libs) -lGLESv2
# The peer plays in a window of the game's size, with its settings in a home of its own.
mkdir -p "$work/peerhome/.neverball"
printf 'fullscreen 0\nwidth 540\nheight 960\nmultisample 0\nvsync 1\n' >"$work/peerhome/.neverball/neverballrc"

# ---- The programs: name, then a command; {} in it becomes a data directory ----------------------
names=() commands=()
add() { names+=("$1"); shift; commands+=("$*"); }
add after "$game --data-dir {}"
[ -n "$before" ] && add before "$before/game/hopline --data-dir {}"
if [ -n "${DESKTOP_PROCESS_SCALE:-}" ]; then
  printf 'render_scale = %s\n' "$DESKTOP_PROCESS_SCALE" >"$work/pinned.ini"
  add pinned "$game --data-dir {} --settings $work/pinned.ini"
fi
[ -n "$peer" ] && add neverball "env HOME=$work/peerhome $peer"
add empty-window "$floor 30 0"
add shaded-window "$floor 30 0 1"
menu_args() { case "$1" in after|before|pinned) echo "--scene HomeMenuScene" ;; *) echo "" ;; esac; }
play_args() {
  case "$1" in
    after|before|pinned) echo "--scene GameScene --autoplay" ;;
    neverball) echo "-l map-easy/easy.sol" ;;
    *) echo "" ;;
  esac
}
command_for() { # index, data dir, extra arguments
  local cmd="${commands[$1]}"
  echo "${cmd//\{\}/$2} $3"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# Warm the page cache and the driver's shader cache; fill one game data dir's file cache.
# The game runs two seconds and ends by itself, so its background renders finish and are kept.
for i in "${!names[@]}"; do
  d="$work/warm-${names[$i]}"
  case "${names[$i]}" in
    after|before|pinned) timeout 60 $(command_for "$i" "$d" "--seconds 2") >/dev/null 2>&1 || true ;;
    *) HOPLINE_EXIT_AFTER_FIRST_FRAME=1 LD_PRELOAD="$marker" timeout 60 $(command_for "$i" "$d" "") >/dev/null 2>&1 || true ;;
  esac
done

# ---- Size ----------------------------------------------------------------------------------------
echo "== stripped binary"
for dir in "$build" ${before:+"$before"}; do
  strip -o "$work/stripped" "$dir/game/hopline"
  printf '%-28s %10s bytes\n' "$dir" "$(stat -c %s "$work/stripped")"
done

# ---- Start-up ------------------------------------------------------------------------------------
declare -A first cpu
start_once() { # key, index, data dir
  local key="$1" i="$2" dir="$3" start
  rm -f "$work/first"
  start=$(date +%s%N)
  HOPLINE_FIRST_FRAME_FILE="$work/first" HOPLINE_EXIT_AFTER_FIRST_FRAME=1 LD_PRELOAD="$marker" \
    timeout 60 $(command_for "$i" "$dir" "") >/dev/null 2>&1 || true
  [ -s "$work/first" ] || { echo "desktop_process: no frame was swapped by $key" >&2; exit 1; }
  first[$key]+="$((($(sed -n 1p "$work/first") - start) / 1000000)) "
  cpu[$key]+="$(($(sed -n 2p "$work/first") / 1000000)) "
}
for run in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    name="${names[$i]}"
    case "$name" in
      after|before|pinned)
        start_once "$name-first-start" "$i" "$work/fresh-$name-$run"
        rm -rf "$work/cached-$name"
        mkdir -p "$work/cached-$name"
        cp -r "$work/warm-$name/cache" "$work/cached-$name/" 2>/dev/null || true
        start_once "$name-cache-filled" "$i" "$work/cached-$name"
        ;;
      *) start_once "$name" "$i" "$work/unused" ;;
    esac
  done
done
echo "== start-up to the first drawn frame ($runs runs each, alternating; medians)"
printf '%-28s %10s %12s\n' program "wall ms" "CPU ms"
declare -A firstMedian cpuMedian
for key in "${!first[@]}"; do
  firstMedian[$key]=$(median ${first[$key]})
  cpuMedian[$key]=$(median ${cpu[$key]})
done
for key in $(printf '%s\n' "${!first[@]}" | sort); do
  printf '%-28s %10s %12s\n' "$key" "${firstMedian[$key]}" "${cpuMedian[$key]}"
done
if [ -n "$peer" ]; then
  echo "first frame vs neverball: after-cache-filled $(ratio "${firstMedian[after-cache-filled]}" "${firstMedian[neverball]}")×," \
       "after-first-start $(ratio "${firstMedian[after-first-start]}" "${firstMedian[neverball]}")×"
fi
if [ -n "$before" ]; then
  echo "start CPU after/before: cache filled $(ratio "${cpuMedian[after-cache-filled]}" "${cpuMedian[before-cache-filled]}")×," \
       "first start $(ratio "${cpuMedian[after-first-start]}" "${cpuMedian[before-first-start]}")×"
fi

# ---- CPU on the menu and resident memory ---------------------------------------------------------
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# CPU ticks of the process's own threads, leaving out the software rasteriser's (llvmpipe-N).
own_ticks() {
  cat /proc/"$1"/task/*/stat 2>/dev/null | awk '$2 !~ /^\(llvmpipe/ { sum += $14 + $15 } END { print sum + 0 }'
}
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
declare -A menuCpu menuOwn menuRss playRss playPeak menuFrameCpu playFrameCpu
counter="$work/frames"
frames_now() { od -An -t u8 -N 8 "$counter" 2>/dev/null | tr -d ' ' || echo 0; }
# Microseconds of CPU per drawn frame between two (ticks, frames) readings.
per_frame() { awk -v t="$(($3 - $1))" -v f="$(($4 - $2))" -v hz="$(getconf CLK_TCK)" \
  'BEGIN { if (f > 0) printf "%d", t * 1000000 / hz / f; else print 0 }'; }
sample_menu() { # index
  local i="$1" pid t0 t1 o0 o1 f0 f1
  rm -f "$counter"
  HOPLINE_FRAME_COUNT_FILE="$counter" LD_PRELOAD="$marker" \
    $(command_for "$i" "$work/cached-${names[$i]}" "$(menu_args "${names[$i]}")") >/dev/null 2>&1 &
  pid=$!
  sleep 4
  t0=$(ticks "$pid"); o0=$(own_ticks "$pid"); f0=$(frames_now); sleep 5
  t1=$(ticks "$pid"); o1=$(own_ticks "$pid"); f1=$(frames_now)
  menuCpu[${names[$i]}]+="$(((t1 - t0) * 100 / (5 * $(getconf CLK_TCK)))) "
  menuOwn[${names[$i]}]+="$(((o1 - o0) * 100 / (5 * $(getconf CLK_TCK)))) "
  menuFrameCpu[${names[$i]}]+="$(per_frame "$t0" "$f0" "$t1" "$f1") "
  menuRss[${names[$i]}]+="$(($(status_kb "$pid" VmRSS) / 1024)) "
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}
sample_play() { # index
  local i="$1" pid most=0 rss t0 t1 f0 f1
  rm -f "$counter"
  HOPLINE_FRAME_COUNT_FILE="$counter" LD_PRELOAD="$marker" \
    $(command_for "$i" "$work/cached-${names[$i]}" "$(play_args "${names[$i]}")") >/dev/null 2>&1 &
  pid=$!
  sleep 2
  t0=$(ticks "$pid"); f0=$(frames_now)
  for _ in $(seq 16); do
    rss=$(status_kb "$pid" VmRSS)
    ((rss > most)) && most=$rss
    sleep 0.5
  done
  t1=$(ticks "$pid"); f1=$(frames_now)
  playFrameCpu[${names[$i]}]+="$(per_frame "$t0" "$f0" "$t1" "$f1") "
  playRss[${names[$i]}]+="$((most / 1024)) "
  playPeak[${names[$i]}]+="$(($(status_kb "$pid" VmHWM) / 1024)) "
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}
for _ in 1 2 3; do
  for i in "${!names[@]}"; do
    sample_menu "$i"
    sample_play "$i"
  done
done
echo "== menu CPU and resident memory (3 runs each, alternating; medians)"
printf '%-14s %12s %16s %10s %10s %10s\n' program "menu CPU %" "of it not driver" "menu MB" "play MB" "peak MB"
declare -A m1 m2 m3 m4 m5
for name in "${names[@]}"; do
  m1[$name]=$(median ${menuCpu[$name]}); m5[$name]=$(median ${menuOwn[$name]}); m2[$name]=$(median ${menuRss[$name]})
  m3[$name]=$(median ${playRss[$name]}); m4[$name]=$(median ${playPeak[$name]})
  printf '%-14s %12s %16s %10s %10s %10s\n' "$name" "${m1[$name]}" "${m5[$name]}" "${m2[$name]}" "${m3[$name]}" "${m4[$name]}"
done
echo "== CPU per drawn frame (µs, medians; the peer: its title screen and its first level)"
printf '%-14s %12s %12s %12s\n' program "menu frame" "play frame" "menu/play"
declare -A mf pf
for name in "${names[@]}"; do
  mf[$name]=$(median ${menuFrameCpu[$name]}); pf[$name]=$(median ${playFrameCpu[$name]})
  printf '%-14s %12s %12s %12s\n' "$name" "${mf[$name]}" "${pf[$name]}" "$(ratio "${mf[$name]}" "${pf[$name]}")"
done
if [ -n "$peer" ]; then
  for name in after before pinned; do
    [ -n "${mf[$name]:-}" ] || continue
    echo "$name vs neverball per frame: menu $(ratio "${mf[$name]}" "${mf[neverball]}")×, play $(ratio "${pf[$name]}" "${pf[neverball]}")×"
  done
fi
for name in after before; do
  [ -n "${m3[$name]:-}" ] || continue
  line="$name: above the empty window: menu $((m2[$name] - m2[empty-window])) MB, play $((m3[$name] - m3[empty-window])) MB"
  line+="; above the shaded window: menu $((m2[$name] - m2[shaded-window])) MB, play $((m3[$name] - m3[shaded-window])) MB"
  [ -n "$peer" ] && line+="; vs neverball: menu $(ratio "${m2[$name]}" "${m2[neverball]}")×, play $(ratio "${m3[$name]}" "${m3[neverball]}")×, peak $(ratio "${m4[$name]}" "${m4[neverball]}")×"
  echo "$line"
done
