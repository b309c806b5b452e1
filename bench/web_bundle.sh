#!/usr/bin/env bash
# The web build's size and speed: each file of the site and its gzip size (a first visit's
# transfer), then in headless Chromium the navigation to the first drawn frame and, with the
# autoplayer running a run, the frame's CPU time in wasm and the heap allocations per frame.
# The sizes are the shipped site's; the timings come from the test page beside it (site-test: the
# same game with the test hook the benchmark reads).
# Usage: bench/web_bundle.sh [site dir]   (builds build/web when no site dir is given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
site="${1:-}"
if [ -z "$site" ]; then
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/web -j 6 --target hopline hopline_test_page >/dev/null
  site=build/web/site
fi
total=0
printf '%-24s %10s %10s\n' file bytes gzip
for f in index.html loader.js hopline.js hopline.wasm manifest.webmanifest sw.js; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + gz))
  printf '%-24s %10d %10d\n' "$f" "$raw" "$gz"
done
fonts="$(dirname "$site")/fonts"
for f in "$fonts"/*.ttf; do
  printf '%-24s %10d %10d  (inside hopline.wasm)\n' "fonts/$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done
echo "first visit (page + code + data, gzip): $total bytes (target <= 307200, 300 KB)"
node web/tests/bench.js "$(dirname "$site")/site-test"
