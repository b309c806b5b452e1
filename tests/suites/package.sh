#!/usr/bin/env bash
# The Debian package, as a user gets it: built by CPack from the Release build that scripts/play
# uses (so CI builds the game in Release once), unpacked into a throw-away folder with dpkg-deb.
# Its Depends must cover every library the game links, the desktop entry, icons and licence texts
# must be in place, and the unpacked game must run from there.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHOPLINE_TESTS=OFF >/dev/null
cmake --build "$build" -j "${HOPLINE_JOBS:-$(nproc)}" --target hopline hopline_icons >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb="$(echo "$work"/out/*.deb)"
[ -f "$deb" ] || { echo "package: cpack wrote no .deb" >&2; exit 1; }
dpkg-deb -x "$deb" "$work/root"
python3 "$root/tests/suites/package_check.py" "$deb" "$work/root"

# The unpacked game runs from a folder with no assets beside it and reads its built-in texts.
mkdir "$work/data"
cd "$work"
out="$(env -u HOPLINE_ASSETS "$work/root/usr/bin/hopline" --headless --frames 60 --data-dir "$work/data" 2>&1)"
echo "$out" | tail -1
grep -q "^hopline headless: 60 frames.*, 0 errors" <<<"$out" || { echo "package: the unpacked game did not run cleanly" >&2; exit 1; }
# The game carries its two faces: on a system without the font packages (their folders hidden in
# a mount namespace of this process alone) the unpacked game reads no font file and draws its
# texts and icons all the same.
hidden=(/usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/font-awesome /usr/share/fonts-font-awesome)
if ! command -v xvfb-run >/dev/null || ! unshare -rm true 2>/dev/null; then
  echo "package: SKIPPED the start without font packages (needs xvfb-run and unshare -rm)"
else
  mkdir -p "$work/fontless/data"
  set +e
  out="$(unshare -rm bash -c '
    for dir in "${@:2}"; do [ -d "$dir" ] && mount -t tmpfs none "$dir"; done
    [ ! -e /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ] || { echo "the fonts are still there"; exit 1; }
    exec env -u HOPLINE_FONT_TEXT -u HOPLINE_FONT_ICONS xvfb-run -a -s "-screen 0 1080x1920x24" \
      "$1" --seconds 3 --data-dir "$0/data" --screenshot "$0/home.png"
  ' "$work/fontless" "$work/root/usr/bin/hopline" "${hidden[@]}" 2>&1)"
  status=$?
  set -e
  [ "$status" = 0 ] || { echo "$out" >&2; echo "package: the game without font packages exited $status" >&2; exit 1; }
  if grep -Eq "font: |a font is missing" <<<"$out"; then
    echo "$out" >&2
    echo "package: without the font packages the game looked for font files" >&2
    exit 1
  fi
  python3 "$root/tests/suites/png_check.py" "$work/fontless/home.png"
  echo "package: draws without the font packages"
fi

version="$("$work/root/usr/bin/hopline" --version)"
[ "$version" = "hopline $(dpkg-deb -f "$deb" Version)" ] ||
  { echo "package: --version says '$version', the package $(dpkg-deb -f "$deb" Version)" >&2; exit 1; }
echo "package: ok ($(du -k "$deb" | cut -f1) KB; Depends: $(dpkg-deb -f "$deb" Depends))"
