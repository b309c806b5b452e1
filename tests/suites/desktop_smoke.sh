#!/usr/bin/env bash
# Desktop smoke suite: renders the sample frame through the real GL device under Xvfb and checks
# that the picture is a picture (not blank, not one flat colour). The PNG is kept as an artefact.
# Usage: tests/suites/desktop_smoke.sh <build dir>
set -euo pipefail
build="${1:?usage: desktop_smoke.sh <build dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "desktop_smoke: SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb)"
  exit 0
fi

binary="$build/tests/tests_desktop"
if [ ! -x "$binary" ]; then
  echo "desktop_smoke: FAILED: $binary was not built" >&2
  exit 1
fi

artefacts="$build/artefacts"
mkdir -p "$artefacts"
png="$artefacts/desktop_demo.png"
rm -f "$png"

log="$artefacts/desktop_smoke.log"
if ! HOPLINE_DEMO_PNG="$png" xvfb-run -a -s '-screen 0 1080x1920x24' \
     "$binary" --gtest_filter='DemoRender.*' >"$log" 2>&1; then
  cat "$log" >&2
  echo "desktop_smoke: FAILED: the demo render failed" >&2
  exit 1
fi
if grep -q '\[  SKIPPED \]' "$log"; then
  cat "$log" >&2
  echo "desktop_smoke: FAILED: the demo skipped although Xvfb is present (no GL context?)" >&2
  exit 1
fi

python3 "$here/png_check.py" "$png" --width 1080 --height 1920
echo "desktop_smoke: passed; image kept at ${png#$root/}"
