#!/usr/bin/env bash
# Whole-process figures of the desktop Release build, under Xvfb (Mesa's llvmpipe draws):
#  - start-up to the first drawn frame: spawn of `hopline --frames 1` (fresh data directory each
#    time) to the return of its first buffer swap, marked by bench/firstFrameMarker.c preloaded
#    into the process; spawn to exit (shutdown included) is shown beside it. Target: under 300 ms.
#  - resident memory in a run: VmRSS from /proc/<pid>/status sampled while "GameScene" plays, and
#    the process's peak (VmHWM). Target: under 80 MB.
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
cc -O2 -shared -fPIC -o "$marker" "$(dirname "$0")/firstFrameMarker.c" -ldl
"$game" --data-dir "$work/warm" --frames 1 >/dev/null 2>&1 # page cache and driver shader cache warm
summary() { # label, then the figures in ms
  local label="$1" sorted
  shift
  sorted=($(printf '%s\n' "$@" | sort -n))
  echo "$label (ms, $runs runs, fresh data dir): min ${sorted[0]}" \
       "median ${sorted[$(($# / 2))]} max ${sorted[$(($# - 1))]}"
}
first=() whole=()
for i in $(seq "$runs"); do
  rm -f "$work/first"
  start=$(now_ns)
  HOPLINE_FIRST_FRAME_FILE="$work/first" LD_PRELOAD="$marker" \
    "$game" --data-dir "$work/start$i" --frames 1 >/dev/null 2>&1
  end=$(now_ns)
  [ -s "$work/first" ] || { echo "desktop_process: no frame was swapped" >&2; exit 1; }
  first+=($((($(cat "$work/first") - start) / 1000000)))
  whole+=($(((end - start) / 1000000)))
done
summary "start-up to the first drawn frame" "${first[@]}"
summary "whole process of one frame, shutdown included" "${whole[@]}"

# ---- Resident memory in a run ----------------------------------------------------------------------
"$game" --data-dir "$work/run" --scene GameScene --seconds 12 >/dev/null 2>&1 &
pid=$!
most=0
sleep 2
for _ in $(seq 18); do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  ((rss > most)) && most=$rss
  sleep 0.5
done
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
wait "$pid"
echo "resident memory in a run: VmRSS most $((most / 1024)) MB, peak (VmHWM) $((peak / 1024)) MB"
