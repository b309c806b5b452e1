#!/usr/bin/env bash
# Whole-process figures of the desktop Release build, under Xvfb (Mesa's llvmpipe draws):
#  - start-up to the first drawn frame: spawn of `hopline --frames 1` (fresh data directory each
#    time) to the return of its first buffer swap, marked by bench/firstFrameMarker.c preloaded
#    into the process; spawn to exit (shutdown included) is shown beside it. Target: under 300 ms.
#  - resident memory in a run: VmRSS from /proc/<pid>/status sampled while "GameScene" plays, and
#    the process's peak (VmHWM). Target: under 80 MB.
#  - the floor under both: the same two figures of bench/glWindowFloor.c, a program that only opens
#    the same window and GL context and swaps cleared frames, with the game's 4x multisampled target
#    and without. What the game adds is the difference.
# Usage: bench/desktop_process.sh <Release build dir> [start-up runs, default 15]
set -euo pipefail
build="${1:?usage: desktop_process.sh <Release build dir> [runs]}"
runs="${2:-15}"
game="$build/game/hopline"
[ -x "$game" ] || { echo "desktop_process: $game was not built" >&2; exit 1; }

if [ -z "${HOPLINE_IN_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "desktop_process: xvfb-run is missing (scripts/setup)" >&2; exit 1; }
  HOPLINE_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1080x1920x24' bash "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
now_ns() { date +%s%N; }

# ---- Start-up ------------------------------------------------------------------------------------
marker="$work/firstFrameMarker.so"
floor="$work/glWindowFloor"
here="$(dirname "$0")"
cc -O2 -shared -fPIC -o "$marker" "$here/firstFrameMarker.c" -ldl
cc -O2 -o "$floor" "$here/glWindowFloor.c" $(sdl2-config --cflags --libs) -lGLESv2
"$game" --data-dir "$work/warm" --frames 1 >/dev/null 2>&1 # page cache and driver shader cache warm
"$floor" >/dev/null 2>&1
summary() { # label, then the figures in ms
  local label="$1" sorted
  shift
  sorted=($(printf '%s\n' "$@" | sort -n))
  echo "$label (ms, $runs runs, fresh data dir): min ${sorted[0]}" \
       "median ${sorted[$(($# / 2))]} max ${sorted[$(($# - 1))]}"
}
first=() whole=()
time_start_up() { # the command of one run; {} in it becomes a fresh data directory
  first=() whole=()
  for i in $(seq "$runs"); do
    rm -f "$work/first"
    start=$(now_ns)
    HOPLINE_FIRST_FRAME_FILE="$work/first" LD_PRELOAD="$marker" "${@//\{\}/$work/start$i}" >/dev/null 2>&1
    end=$(now_ns)
    [ -s "$work/first" ] || { echo "desktop_process: no frame was swapped by $1" >&2; exit 1; }
    first+=($((($(cat "$work/first") - start) / 1000000)))
    whole+=($(((end - start) / 1000000)))
  done
}
time_start_up "$game" --data-dir {} --frames 1
summary "start-up to the first drawn frame" "${first[@]}"
summary "whole process of one frame, shutdown included" "${whole[@]}"
time_start_up "$floor" 0 4
summary "floor: empty GL window's first frame, 4x target" "${first[@]}"
time_start_up "$floor" 0 0
summary "floor: empty GL window's first frame, no target" "${first[@]}"

# ---- Resident memory in a run ----------------------------------------------------------------------
resident() { # label, then the command (it runs for about 12 s)
  local label="$1" pid most=0 rss peak
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  for _ in $(seq 18); do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    ((rss > most)) && most=$rss
    sleep 0.5
  done
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  wait "$pid"
  echo "$label: VmRSS most $((most / 1024)) MB, peak (VmHWM) $((peak / 1024)) MB"
}
resident "resident memory in a run" "$game" --data-dir "$work/run" --scene GameScene --seconds 12
resident "floor: empty GL window's resident memory, 4x target" "$floor" 12 4
resident "floor: empty GL window's resident memory, no target" "$floor" 12 0
