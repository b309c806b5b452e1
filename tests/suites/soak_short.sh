#!/usr/bin/env bash
# A few rounds of each soak in tests/soak (their long forms run by hand): kills of the real
# binary mid-run that must lose nothing, and autoplayed seeds that must stay sanitizer-clean.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/soak/kill9_soak.sh" "$build" 12
bash "$here/soak/autoplay_soak.sh" "$build" 3 300
