#!/usr/bin/env bash
# The web build as a phone meets it, beside the floor page in one run (web/tests/phoneBench.js):
# first-visit requests and bytes, the first frame at 1x/4x/6x CPU throttle cold and warm and on a
# slow 4G link, and over a stretch of autoplayed play the longest main-thread task and the frame
# intervals. The floor (bench/webFloor.c, a WebGL2 clear every frame) is built here with emcc -Oz.
# Usage: bench/web_phone.sh [site dir] [loads per figure, default 3] [play seconds, default 60]
#        (builds build/web when no site dir is given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs
site="${1:-}"
if [ -z "$site" ]; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/web -j 4 --target hopline hopline_test_page >/dev/null
  site=build/web/site
fi
floor="$(mktemp -d)"
trap 'rm -rf "$floor"' EXIT
emcc -Oz -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sINCOMING_MODULE_JS_API=[] \
  bench/webFloor.c -o "$floor/floor.js"
cp bench/webFloor.html "$floor/index.html"
printf '%-10s %10s %10s\n' page bytes gzip
for f in "$floor"/floor.js "$floor"/floor.wasm "$floor"/index.html; do
  printf '%-10s %10d %10d  (floor)\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done
node web/tests/phoneBench.js "$site" "$floor" "${2:-3}" "${3:-60}"
