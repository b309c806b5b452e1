#!/usr/bin/env bash
# Compares each scene's outline (hopline --print-scene NAME) with its golden copy, outlines/NAME.txt,
# and prints a unified diff for each one that differs. With UPDATE_OUTLINES=1 it rewrites the
# golden copies instead (scripts/update-outlines does that). A new NAME.txt adds a scene. It also
# fails where a reference prints without its field's name.
# Usage: sceneOutlines.sh HOPLINE_BINARY
set -euo pipefail
hopline="$1"
outlines="$(cd "$(dirname "$0")" && pwd)/outlines"
built="$(mktemp)"
trap 'rm -f "$built"' EXIT

failed=0
for golden in "$outlines"/*.txt; do
  scene="$(basename "$golden" .txt)"
  if ! "$hopline" --print-scene "$scene" >"$built"; then
    echo "sceneOutlines: hopline --print-scene $scene failed"
    failed=1
    continue
  fi
  # Every reference is read by its field's name: a line without one is a class whose members
  # are not listed (HOPLINE_FIELDS, platform/core/fields.hpp) or a link the list misses.
  if grep -n '^    -> ' "$built" >&2; then
    echo "sceneOutlines: $scene has references without a field name (lines above); list the class's members with HOPLINE_FIELDS"
    failed=1
  fi
  if [ "${UPDATE_OUTLINES:-}" = 1 ]; then
    cp "$built" "$golden"
    echo "sceneOutlines: wrote $golden"
  elif ! diff -u --label "tests/scenes/outlines/$scene.txt" --label "hopline --print-scene $scene" \
         "$golden" "$built"; then
    failed=1
  fi
done

if [ "$failed" = 1 ] && [ "${UPDATE_OUTLINES:-}" != 1 ]; then
  echo "sceneOutlines: a scene no longer matches its golden outline (diff above). If the change is"
  echo "meant, run scripts/update-outlines (or UPDATE_OUTLINES=1 ctest -R sceneOutlines) and commit"
  echo "the rewritten tests/scenes/outlines/*.txt with it."
fi
exit "$failed"
